#pragma once

#include "core/random_source.h"

#include <random>

namespace tessara {

// The program's generator: a Mersenne Twister reseeded from the steady high-resolution clock.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};

} // namespace tessara
