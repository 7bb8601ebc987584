// The one shared random generator. Its first draw after a reseed depends only on the seed, and draws
// are uniform whole numbers in a closed range, the same on every compiler and platform.
#pragma once

#include <cstdint>

namespace suzu::platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform in [lo, hi]; returns lo when hi <= lo.
    std::int64_t range(std::int64_t lo, std::int64_t hi);

private:
    std::uint64_t next();
    std::uint64_t state_[4]{};
};

}  // namespace suzu::platform
