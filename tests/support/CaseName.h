// CaseName: turns a table row's description into a GoogleTest parameter name ("alpha 0 still
// takes it" -> "alpha0stilltakesit"). Depends on: GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace suzu::test {

// For INSTANTIATE_TEST_SUITE_P over rows that have a `const char* name`.
struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& tested) const {
        std::string out;
        for (const char* p = tested.param.name; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p)) != 0) out += *p;
        }
        return out;
    }
};

}  // namespace suzu::test
