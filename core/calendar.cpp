#include "core/calendar.h"

#include "core/arithmetic.h"
#include "core/translatable.h"
#include "core/year_end.h"

#include <array>

namespace tessara {

namespace {
// The names a save holds; the date shows them translated, under the context "Calendar".
// clang-format off
constexpr std::array<std::string_view, 12> kMonthNames = {
    TESSARA_TRANSLATABLE("Calendar", "January"),
    TESSARA_TRANSLATABLE("Calendar", "February"),
    TESSARA_TRANSLATABLE("Calendar", "March"),
    TESSARA_TRANSLATABLE("Calendar", "April"),
    TESSARA_TRANSLATABLE("Calendar", "May"),
    TESSARA_TRANSLATABLE("Calendar", "June"),
    TESSARA_TRANSLATABLE("Calendar", "July"),
    TESSARA_TRANSLATABLE("Calendar", "August"),
    TESSARA_TRANSLATABLE("Calendar", "September"),
    TESSARA_TRANSLATABLE("Calendar", "October"),
    TESSARA_TRANSLATABLE("Calendar", "November"),
    TESSARA_TRANSLATABLE("Calendar", "December"),
};
// clang-format on
} // namespace

std::optional<std::string_view> monthName(std::int32_t month)
{
    if (month < 1 || month > 12)
        return std::nullopt;
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

void refreshMonthName(GameState& state)
{
    if (const auto name = monthName(state.month))
        state.monthName = *name;
}

void monthStep(GameState& state, GameEvents& events)
{
    state.month = addHeld(state.month, 1);
    // Tests for exactly 13: December's 12 becomes 13 and then 1, while a loaded 13 becomes 14 and
    // keeps counting.
    if (state.month == 13) {
        state.month = 1;
        state.year = addHeld(state.year, 1);
        // A report still open from an earlier year keeps its figures, and this year goes
        // uncredited.
        const YearEndFigures figures = yearEndFigures(state);
        if (events.openYearEndReport(figures))
            creditNetIncome(state, figures.netIncome);
    }
    // Tested after the rollover, on the new month.
    if (state.month == 6)
        events.openHeadlines();
}

} // namespace tessara
