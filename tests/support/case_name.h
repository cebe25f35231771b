// Names the cases of a parameterised table after their `name` field, so
// that every table's cases read alike in gtest's output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace kt::test {

// (A lambda would shadow the parameter of gtest's own macro.)
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return name_of(info.param);
    }

private:
    // A row by its name, a plain number as itself, and a combined row by
    // its parts' names joined with underscores.
    template <class P>
    static std::string name_of(const P& param) {
        if constexpr (requires { param.name; })
            return param.name;
        else
            return std::to_string(param);
    }
    template <class... P>
    static std::string name_of(const std::tuple<P...>& params) {
        return std::apply(
            [](const auto& first, const auto&... rest) {
                return (name_of(first) + ... + ("_" + name_of(rest)));
            },
            params);
    }
};

}  // namespace kt::test
