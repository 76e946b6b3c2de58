#pragma once

#include "result/result_document.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace result::test {

using testsupport::ReadFile;
using testsupport::TempFolder;

// The lines joined with CR LF after each, as the decoder writes them.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

// A decoder document: root, the given item lines, the closing block for
// input/analysed lengths, root end; CR LF line ends.
std::string DecoderDocument(std::initializer_list<std::string_view> items, int inputLength = 0, int analyzedLength = 0);

// The decoder document for 30 03 02 01 05: a SEQUENCE holding INTEGER 5.
std::string ExampleDocument();

// What the decoder writes for 30 80 repeated: nested indefinite-length sequences.
std::string NestedSequences(int levels);

// Fixture that writes XML to a real file and loads it through the model.
class DocumentTest : public ::testing::Test {
 protected:
  // Writes xml to a file and loads it with the settings.
  LoadStatus Load(std::string_view xml, LoaderSettings settings = {});

  // The loaded document.
  ResultDocument& Doc() { return *m_document; }

  TempFolder m_folder;
  std::optional<ResultDocument> m_document;
};

}  // namespace result::test
