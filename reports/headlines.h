#pragma once

#include "core/game_state.h"
#include "core/random_source.h"

#include <cstdint>
#include <string_view>

namespace tessara {

// The Yes share of the citizen poll, in percent, rounded to single precision: 25 + r,
// 33 + r, 70 - r or 85 + r by the year's band and the population, with r in [0, 1).
// The city's expectations rise with the years, so the same population pleases less later.
float yesShare(std::int32_t year, std::int32_t population, double r);

// The No share: 100 - yes, in single precision.
float noShare(float yes);

// H1, by population; a negative population reads as an empty city.
std::string_view populationHeadline(std::int32_t population);
// H2, by the Yes share compared in single precision with 30, 50, 66 and 70.
std::string_view pollHeadline(float yes);
// H3, by the number of police and fire stations.
std::string_view servicesHeadline(std::int32_t serviceCount);

// Everything the June window shows. The texts point into static tables.
struct JuneHeadlines {
    float yes = 0.0f;
    float no = 0.0f;
    std::string_view population; // H1
    std::string_view poll;       // H2
    std::string_view services;   // H3
};

// The June opening step: the poll takes one fresh draw from random (never reseeding it),
// then the three headlines follow. Reads year, population and serviceCount; writes nothing.
JuneHeadlines juneHeadlines(const GameState& state, RandomSource& random);

} // namespace tessara
