// Tables of cases as parameterised tests: a case is a struct whose `name`
// says what it is; its test is named by it (as a word of capitalised parts:
// "a missing path" is AMissingPath), and a failure prints it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace drainedf {

// The name of a test from the words of a case: letters and digits, each
// word capitalised, anything else left out.
inline std::string TestNameOf(const std::string& words) {
  std::string name;
  bool wordStarts = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStarts = false;
    } else {
      wordStarts = true;
    }
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P: each case's test named by its name.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNameOf(info.param.name);
  }
};

}  // namespace drainedf

// Declares how a failure prints a case of type Case: by its name.
#define DRAINEDF_PRINTS_CASE_NAME(Case) \
  inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
