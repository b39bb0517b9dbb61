#pragma once

// Stand-ins for what the rules reach outside themselves, shared by the tests.

#include "core/game_events.h"
#include "core/random_source.h"

#include <QtGlobal>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tessara::test {

// Replays the draws it was given, in order; counts reseeds. A draw beyond the script stops
// the test program with a message: the test drew more than it meant to.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws)
        : m_draws(draws)
    {}

    void push(double draw) { m_draws.push_back(draw); }
    void reseed() override { ++reseeds; }
    double next() override
    {
        ++draws;
        if (m_draws.empty())
            qFatal("ScriptedRandom: draw %d was not scripted", draws);
        const double draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }

    int reseeds = 0;
    int draws = 0;

private:
    std::deque<double> m_draws;
};

// Records every request of the rules, in order, as short words.
class RecordingEvents final : public GameEvents {
public:
    void playSound(GameSound sound) override
    {
        calls.push_back(sound == GameSound::Beep ? "beep" : "traffic");
    }
    void showStatus(std::string_view message) override
    {
        status = std::string(message);
        calls.push_back("status");
    }
    void redrawMap() override { calls.push_back("redraw"); }
    void showPopulation() override { calls.push_back("population"); }
    void armPopulationLoss() override { calls.push_back("arm-loss"); }
    // Opens unless the test has a report still open; keeps the figures of the last one.
    bool openYearEndReport(const YearEndFigures& figures) override
    {
        calls.push_back("year-end");
        if (yearEndStillOpen)
            return false;
        yearEndShown = figures;
        return true;
    }
    void openHeadlines() override { calls.push_back("headlines"); }

    std::vector<std::string> calls;
    std::string status;
    bool yearEndStillOpen = false;
    std::optional<YearEndFigures> yearEndShown;
};

} // namespace tessara::test
