#pragma once

#include "core/game_state.h"

#include <cstdint>

namespace tessara {

// The rates are fixed for the whole game and stated in the report's own texts.
inline constexpr std::int64_t kTaxPerPerson = 6;
inline constexpr std::int64_t kFundingPerStation = 16;

// What one year-end report shows, in whole dollars. Every figure is 64-bit like money,
// so the amounts shown are exactly the ones credited and recorded.
struct YearEndFigures {
    std::int32_t population = 0;     // Pop
    std::int64_t taxIncome = 0;      // I: population x kTaxPerPerson
    std::int64_t stationFunding = 0; // PFF: stations x kFundingPerStation
    std::int64_t lastYearIncome = 0; // LI: as recorded by the previous report
    std::int64_t netIncome = 0;      // TI: tax income - station funding; may be negative

    bool operator==(const YearEndFigures&) const = default;
};

// Works out the report from the state as it stands; changes nothing.
YearEndFigures yearEndFigures(const GameState& state);

// Adds the year's net income to money as its report opens (an empty money counts as 0;
// the sum holds at the limit instead of wrapping). Funds may fall below 0. lastYearIncome
// is left alone.
void creditNetIncome(GameState& state, std::int64_t netIncome);

// "Continue Game": lastYearIncome takes the net income, then the net income is cleared so
// it can be recorded only once. Money is left alone: it was credited as the report opened.
void recordNetIncome(GameState& state, std::int64_t& netIncome);

} // namespace tessara
