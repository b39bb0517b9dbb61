/*
 * Computes the year's income and funding, adds the net to the funds, and records it as last year's
 * income in a separate, later call.
 */
#include "reports/year_end.h"

#include "core/arithmetic.h"

namespace tessara {

YearEndFigures yearEndFigures(const GameState& state)
{
    YearEndFigures figures;
    figures.population = state.population;
    figures.taxIncome = kTaxPerPerson * state.population;
    figures.stationFunding = kFundingPerStation * state.serviceCount;
    figures.lastYearIncome = state.lastYearIncome;
    figures.netIncome = figures.taxIncome - figures.stationFunding;
    return figures;
}

YearEndFigures openYearEnd(GameState& state)
{
    const YearEndFigures figures = yearEndFigures(state);
    state.money = addHeld(fundsOf(state), figures.netIncome);
    return figures;
}

void recordNetIncome(GameState& state, std::int64_t& netIncome)
{
    state.lastYearIncome = netIncome;
    // Cleared after the copy; a second call with the same variable would record 0.
    netIncome = 0;
}

} // namespace tessara
