#pragma once

#include "core/random_source.h"

#include <random>

namespace tessara {

// The program's generator: a 64-bit Mersenne Twister seeded from the clock when made and at
// every reseed. The clock is std::chrono::high_resolution_clock, which libstdc++ makes the
// system clock: wall time in nanoseconds, not steady, so a reseed may read the same time
// as the last one, or an earlier one after the clock was set back.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};

} // namespace tessara
