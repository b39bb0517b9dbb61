// libFuzzer target for the save reader. Beyond not crashing, every input must be read
// exactly as a slow, obvious reading of the same rules reads it (the same game, or the
// same line found wrong), and whatever reads must write back in the game's own form and
// read back unchanged.

#include "save/save_file.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using tessara::SavedGame;

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "save fuzzer: %s\n", what);
        std::abort();
    }
}

std::string_view trimmed(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

template <typename T>
bool slowNumber(std::string_view line, T& value)
{
    line = trimmed(line);
    if (!line.empty() && line.front() == '+') {
        line.remove_prefix(1);
        if (line.empty() || line.front() == '-')
            return false;
    }
    const char* const end = line.data() + line.size();
    const auto [stop, error] = std::from_chars(line.data(), end, value);
    return error == std::errc() && stop == end;
}

// The next line without its CR LF or LF; nothing when no line end is left.
std::optional<std::string_view> takeLine(std::string_view& bytes)
{
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes.substr(0, lf);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    bytes.remove_prefix(lf + 1);
    return line;
}

// The game the bytes hold, or the line (from 1) that is wrong or missing.
struct SlowReading {
    std::optional<SavedGame> game;
    int line = 0;
};

SlowReading slowRead(std::string_view bytes)
{
    int lineNumber = 0;
    std::string_view line;
    const auto next = [&] {
        ++lineNumber;
        const auto taken = takeLine(bytes);
        line = taken.value_or(std::string_view());
        return taken.has_value();
    };
    const auto wrong = [&] { return SlowReading{std::nullopt, lineNumber}; };

    SavedGame saved;
    for (int column = 0; column < tessara::kMapColumns; ++column)
        for (int row = 0; row < tessara::kMapRows; ++row)
            if (!next() ||
                !slowNumber(line, saved.cityMap[std::size_t(tessara::cellIndex(column, row))]))
                return wrong();
    // A month above 12 would never turn the year; 0 and below count up to January.
    if (!next() || !slowNumber(line, saved.month) || saved.month > 12 || !next())
        return wrong();
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        return wrong();
    saved.monthName = std::string(line);
    if (!next() || !slowNumber(line, saved.year) || !next() ||
        !slowNumber(line, saved.population) || !next())
        return wrong();
    if (trimmed(line).empty()) {
        saved.money.reset();
    } else {
        std::int64_t money = 0;
        if (!slowNumber(line, money))
            return wrong();
        saved.money = money;
    }
    if (!next() || !slowNumber(line, saved.lastYearIncome) || !next() ||
        !slowNumber(line, saved.serviceCount))
        return wrong();
    if (!bytes.empty()) {
        ++lineNumber;
        return wrong();
    }
    return SlowReading{std::move(saved), 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tessara::SaveReading reading = tessara::checkSave(bytes);
    const SlowReading slow = slowRead(bytes);
    require(reading.game == slow.game, "the reader and the slow reading disagree");
    require(reading.line == slow.line, "the reader and the slow reading see different lines wrong");
    require(reading.game.has_value() == reading.problem.empty(),
            "a refused save has no problem named, or a good one has one");
    const std::optional<SavedGame>& saved = reading.game;
    if (!saved)
        return 0;

    const std::string written = tessara::writeSave(*saved);
    require(std::count(written.begin(), written.end(), '\n') == tessara::kSaveLineCount,
            "the writer wrote the wrong number of lines");
    require(tessara::readSave(written) == saved, "a save read back does not round-trip");
    return 0;
}
