#pragma once
// Names the tests of a parameter table after each case's `name`: characters other than letters and
// digits become '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test_support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

}  // namespace test_support
