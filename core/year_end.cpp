/*
 * Works out a year's figures, then applies the net income in two separate steps, first to money
 * and later to lastYearIncome.
 */
#include "core/year_end.h"

#include "core/arithmetic.h"

namespace tessara {

YearEndFigures yearEndFigures(const GameState& state)
{
    YearEndFigures figures;
    figures.population = state.population;
    // The 64-bit rate widens the product: 2147483647 people give 12884901882, too large for 32
    // bits.
    figures.taxIncome = kTaxPerPerson * state.population;
    figures.stationFunding = kFundingPerStation * state.serviceCount;
    figures.lastYearIncome = state.lastYearIncome;
    figures.netIncome = figures.taxIncome - figures.stationFunding;
    return figures;
}

void creditNetIncome(GameState& state, std::int64_t netIncome)
{
    state.money = addHeld(fundsOf(state), netIncome);
}

void recordNetIncome(GameState& state, std::int64_t& netIncome)
{
    state.lastYearIncome = netIncome;
    netIncome = 0;
}

} // namespace tessara
