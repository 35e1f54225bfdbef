#pragma once

#include <gtest/gtest.h>

#include <string>

namespace varnelle::test {

// Names each instance of a value-parameterised test after its case's `name` field, so that a
// test's name says which case it runs and stays the same from build to build.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace varnelle::test
