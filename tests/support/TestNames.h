#pragma once

// Names for the rows of a table of test cases that `ctest -R` takes back and that stay the same
// from build to build: the row's own words with their letters and digits, every other run of
// characters one '_'.
//
// One goes last in INSTANTIATE_TEST_SUITE_P: testsupport::NamedBy<&Row::name>() or
// testsupport::PrintedName().

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string TestName(std::string_view words) {
  std::string name;
  bool gap = false;
  for (const char c : words) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    name += c;
    gap = false;
  }
  return name.empty() ? std::string("empty") : name;
}

// A row named by one of its text fields.
template <auto Field>
struct NamedBy {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return TestName(info.param.*Field);
  }
};

// A row named by what its PrintTo says of it.
struct PrintedName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return TestName(testing::PrintToString(info.param));
  }
};

}  // namespace testsupport
