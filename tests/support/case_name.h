// Names the cases of a parameterised table after their `name` field, so
// that every table's cases read alike in gtest's output.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kt::test {

// (A lambda would shadow the parameter of gtest's own macro.)
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

}  // namespace kt::test
