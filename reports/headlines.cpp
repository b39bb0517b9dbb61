#include "reports/headlines.h"

#include "core/translatable.h"

#include <array>
#include <limits>

namespace tessara {

namespace {

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

// Yes = base + sign x r, one formula per population step of a band, from the least
// popular to the most.
struct YesFormula {
    double base;
    double sign;
};
constexpr std::array<YesFormula, 4> kYesFormulas = {
    {{25.0, 1.0}, {33.0, 1.0}, {70.0, -1.0}, {85.0, 1.0}}};

// A band of years and the highest population that still gets each of the first three
// formulas; anything above the third takes the last.
struct PollBand {
    std::int32_t lastYear;
    std::array<std::int32_t, 3> highestPopulation;
};

// Years before the first band poll as the first; years after 2100 as the last. In the last
// band 70 - r runs without a gap from 1661 to 3319, so every population has a Yes share.
constexpr std::array<PollBand, 12> kPollBands = {{
    {2008, {20, 40, 99}},
    {2012, {40, 65, 119}},
    {2015, {80, 120, 169}},
    {2018, {120, 140, 199}},
    {2022, {140, 160, 219}},
    {2029, {240, 260, 319}},
    {2042, {340, 360, 419}},
    {2052, {340, 360, 549}},
    {2070, {740, 760, 819}},
    {2085, {840, 860, 1219}},
    {2100, {1140, 1160, 1319}},
    {kNoLimit, {1340, 1660, 3319}},
}};

// A headline for every value up to and including `highest`, the rows in rising order.
struct CountHeadline {
    std::int32_t highest;
    std::string_view text;
};

constexpr std::array<CountHeadline, 5> kPopulationHeadlines = {{
    {0, TESSARA_TRANSLATABLE("Headlines", "Mayor needs to get act together")},
    {99, TESSARA_TRANSLATABLE("Headlines", "City must grow faster")},
    {499, TESSARA_TRANSLATABLE("Headlines", "City is growing")},
    {999, TESSARA_TRANSLATABLE("Headlines", "City growing steadily")},
    {kNoLimit, TESSARA_TRANSLATABLE("Headlines", "City population on a high")},
}};

constexpr std::array<CountHeadline, 3> kServicesHeadlines = {{
    {2, TESSARA_TRANSLATABLE("Headlines", "Citizens call for more Fire + Police DP's")},
    {4, TESSARA_TRANSLATABLE("Headlines", "Police and Fire DP's doing a good job")},
    {kNoLimit, TESSARA_TRANSLATABLE("Headlines", "Mayor on top of Emergency Services")},
}};

// The poll headline for every share below `limit`, or up to it when the limit is included.
struct PollHeadline {
    float limit;
    bool limitIncluded;
    std::string_view text;
};

constexpr std::array<PollHeadline, 5> kPollHeadlines = {{
    {30.0f, true, TESSARA_TRANSLATABLE("Headlines", "Citizens aren't happy with Mayor")},
    {50.0f, true, TESSARA_TRANSLATABLE("Headlines", "Citizens are 50/50 with Mayor")},
    {66.0f, true, TESSARA_TRANSLATABLE("Headlines", "Citizens say Mayor is doing alright")},
    {70.0f, false, TESSARA_TRANSLATABLE("Headlines", "Mayor is doing a good job")},
    {std::numeric_limits<float>::infinity(), true,
     TESSARA_TRANSLATABLE("Headlines", "Citizens are happy with the Mayor")},
}};

template <std::size_t Size>
constexpr std::string_view headlineFor(const std::array<CountHeadline, Size>& table,
                                       std::int32_t count)
{
    for (const CountHeadline& row : table) {
        if (count <= row.highest)
            return row.text;
    }
    return table.back().text;
}

const PollBand& bandOf(std::int32_t year)
{
    for (const PollBand& band : kPollBands) {
        if (year <= band.lastYear)
            return band;
    }
    return kPollBands.back();
}

} // namespace

float yesShare(std::int32_t year, std::int32_t population, double r)
{
    const PollBand& band = bandOf(year);
    std::size_t step = 0;
    while (step < band.highestPopulation.size() && population > band.highestPopulation[step])
        ++step;
    const YesFormula& formula = kYesFormulas[step];
    return static_cast<float>(formula.base + formula.sign * r);
}

float noShare(float yes) { return 100.0f - yes; }

std::string_view populationHeadline(std::int32_t population)
{
    return headlineFor(kPopulationHeadlines, population);
}

std::string_view pollHeadline(float yes)
{
    for (const PollHeadline& row : kPollHeadlines) {
        if (yes < row.limit || (row.limitIncluded && yes == row.limit))
            return row.text;
    }
    return kPollHeadlines.back().text;
}

std::string_view servicesHeadline(std::int32_t serviceCount)
{
    return headlineFor(kServicesHeadlines, serviceCount);
}

JuneHeadlines juneHeadlines(const GameState& state, RandomSource& random)
{
    JuneHeadlines headlines;
    headlines.yes = yesShare(state.year, state.population, random.next());
    headlines.no = noShare(headlines.yes);
    headlines.population = populationHeadline(state.population);
    headlines.poll = pollHeadline(headlines.yes);
    headlines.services = servicesHeadline(state.serviceCount);
    return headlines;
}

} // namespace tessara
