#include "ber/tag_names.h"
#include "ber/value_render.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace ber;

TEST(TagNamesTest, NamingFunctions) {
  EXPECT_EQ(ClassName(0), "UNIVERSAL");
  EXPECT_EQ(ClassName(3), "PRIVATE");
  EXPECT_EQ(ClassName(255), "!EOC");
  EXPECT_EQ(ClassName(7), "7");
  EXPECT_EQ(TypeName(0), "PRIMITIVE");
  EXPECT_EQ(TypeName(1), "CONSTRUCTED");
  EXPECT_EQ(TypeName(2), "2");
  EXPECT_EQ(TypeName(255), "255");
  EXPECT_EQ(NumberName(2, 5), "5");
  EXPECT_EQ(NumberName(0, 0), "0");
  EXPECT_EQ(NumberName(0, 30), "30");
  EXPECT_EQ(NumberName(0, 29), "29");
  EXPECT_EQ(NumberName(0, 7), "OBJECT_DESCRIPTOR");
  EXPECT_EQ(NumberName(0, 11), "RESERVED");
  EXPECT_EQ(NumberName(0, 28), "RESERVED");
  EXPECT_EQ(NumberName(255, 0), "!EOC");
  EXPECT_EQ(NumberName(1, 16), "16");
}

TEST(TagNamesTest, ElementNameMatchesTheNamingFunctions) {
  for (int tagClass : {0, 1, 2, 3}) {
    for (int type : {0, 1}) {
      for (int number : {0, 1, 16, 28, 29, 128, 2147483647}) {
        std::string name;
        AppendElementName(name, tagClass, type, number);
        EXPECT_EQ(name, ClassName(tagClass) + "_" + TypeName(type) + "_" + NumberName(tagClass, number));
      }
    }
  }
}

TEST(RenderValueTest, UniversalValues) {
  struct Row {
    const char* type;
    const char* data;
    std::optional<std::string> value;
  };
  const Row rows[] = {
      {"BOOLEAN", "FF", " (true)"},
      {"BOOLEAN", "00", " (false)"},
      {"BOOLEAN", "01", " (true)"},
      {"BOOLEAN", "", std::nullopt},
      {"INTEGER", "05", " (5)"},
      {"INTEGER", "FF", " (-1)"},
      {"INTEGER", "00FF", " (255)"},
      {"INTEGER", "80000000", " (-2147483648)"},
      {"INTEGER", "0102030405", "(40 bit integer)"},
      {"INTEGER", "", std::nullopt},
      {"NULL", "", ""},
      {"IA5_STRING", "414243", " (ABC)"},
      {"IA5_STRING", "", " ()"},
      {"OBJECT_DESCRIPTOR", "41", " (A)"},
      {"NUMERIC_STRING", "3132", " (12)"},
      {"OBJECT_ID", "2A864886F70D", " (1 2 840 113549 )"},
      {"OBJECT_ID", "", std::nullopt},
      {"BITSTRING", "0780", " (01 [1])"},
      {"BITSTRING", "07", std::nullopt},
      {"UTC_TIME", "3931303530363233343534305A", " (91/05/06 23:45:40 Z)"},
      {"GENERALIZED_TIME", "31393835313130363231303632372E335A", " (1985/11/06 21:06:27 .3Z)"},
      {"OCTETSTRING", "41", std::nullopt},
      {"ENUMERATED", "01", std::nullopt},
      {"REAL", "00", std::nullopt},
      {"EXTERNAL", "", std::nullopt},
      {"RESERVED", "00", std::nullopt},
      {"SEQUENCE", "", std::nullopt},
      {"SET", "", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(RenderValue(row.type, row.data), row.value) << row.type << " " << row.data;
}

}  // namespace
