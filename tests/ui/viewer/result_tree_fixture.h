#pragma once
// A result document written to a real file, loaded by the real loader through the
// rows a presenter keeps, and shown through a ResultTreeModel.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "result/column_texts.h"
#include "result/result_document.h"
#include "ui/viewer/result_tree_model.h"
#include "viewlogic/result/result_selection.h"
#include "viewlogic/result/result_tree_rows.h"

namespace uitest {

// Hex text of three records: a certificate-like SEQUENCE (version, serial,
// algorithm, name, algorithm, BIT STRING), a SEQUENCE of INTEGER and OCTET
// STRING, and a lone INTEGER.
extern const char* const kCertificateLikeHex;

// The decoder document of hex, as the workbench writes it.
std::string DecodedDocument(std::string_view hex);

// The model column that shows `column`.
constexpr int Col(result::Column column) {
  return static_cast<int>(column);
}

class ResultTreeTest : public ::testing::Test {
 protected:
  // Writes xml to a file in a fresh folder and loads it through the rows.
  result::LoadStatus Load(const std::string& xml, result::LoaderSettings settings = {});

  // Settings under which a document of several messages builds none at load.
  static result::LoaderSettings Lazy() { return {true, false, 500}; }

  // The node whose Parameter text is name, counting from the first node.
  result::NodeId Find(std::string_view name, int occurrence = 0) const;

  // A cell's text through the model.
  std::string Text(result::NodeId id, int column) const;

  ui::ResultTreeModel& Model() { return *m_model; }
  result::ResultDocument& Doc() { return *m_document; }
  viewlogic::ResultTreeRows& Rows() { return *m_rows; }
  // The selection the model reads; a test sets it and tells the rows.
  viewlogic::ResultSelection& Selection() { return m_selection; }

  QTemporaryDir m_dir;
  std::optional<result::ResultDocument> m_document;
  std::optional<viewlogic::ResultTreeRows> m_rows;
  viewlogic::ResultSelection m_selection;
  std::unique_ptr<ui::ResultTreeModel> m_model;
};

}  // namespace uitest
