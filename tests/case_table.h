// Tables of cases as parameterised tests: a case is a struct whose `name`
// (letters, digits and underscores) names its test and is what a failure
// prints of it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace drainedf {

// For INSTANTIATE_TEST_SUITE_P: the test of each case is named by its name.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace drainedf

// Declares how a failure prints a case of type Case: by its name.
#define DRAINEDF_PRINTS_CASE_NAME(Case) \
  inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
