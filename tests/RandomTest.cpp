// The shared random generator: reseeding gives the same draws, draws stay in their closed range.
// Depends on platform/Random.h.
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

using suzu::platform::Random;

TEST(Random, FirstDrawAfterReseedDependsOnlyOnTheSeed) {
    Random a(1);
    Random b(99);
    b.range(0, 1000);  // b has drawn before; the reseed must forget that
    a.reseed(123456789);
    b.reseed(123456789);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.range(1, 211), b.range(1, 211));
}

TEST(Random, DrawsCoverTheClosedRangeAndNothingElse) {
    Random r(42);
    std::set<long long> seen;
    for (int i = 0; i < 2000; ++i) {
        const auto v = r.range(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11U);
    EXPECT_EQ(r.range(7, 7), 7);
}
