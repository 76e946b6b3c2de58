// Test names for parameter rows. A row's note is written for people; gtest and ctest
// need an identifier that stays the same from build to build, so the note's words are
// capitalised and joined.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// "two bytes, one per row" gives "TwoBytesOnePerRow": every character other than an
// ASCII letter or digit ends a word and is dropped.
std::string NoteToName(std::string_view note);

// Name generator for suites whose rows carry a `note`; gtest rejects a suite whose
// rows give the same name twice.
struct NoteName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return NoteToName(info.param.note);
  }
};

}  // namespace testsupport
