#include "save/save_file.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <limits>
#include <system_error>
#include <utility>

namespace tessara {

namespace {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// What a save's line may be found to be, for the player who edited it.
constexpr std::string_view kEndsEarly = "the file ends before it";
constexpr std::string_view kNoLineEnd = "it has no line end";
constexpr std::string_view kNotANumber = "not a whole number that fits the field";
constexpr std::string_view kNotText = "not a line of printable ASCII";
constexpr std::string_view kTooManyLines = "a save ends before it";
constexpr bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

// The widest number line of each field: the sign, the most digits, one space, CR LF.
template <typename T>
constexpr std::size_t widestNumberLine()
{
    return 1 + (std::numeric_limits<T>::digits10 + 1) + 1 + 2;
}

// Writes one number line at out and returns its end: the sign (a space, or the "-" that
// to_chars writes), the digits, one space, CR LF. The caller gives room for the widest.
template <typename T>
char* putNumber(char* out, T value)
{
    char* const signAndDigitsEnd = out + widestNumberLine<T>() - 3;
    if (value >= 0)
        *out++ = ' ';
    out = std::to_chars(out, signAndDigitsEnd, value).ptr;
    *out++ = ' ';
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

char* putLineEnd(char* out)
{
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// One line of each kind of field: its widest, and how it is written.
template <std::integral T>
constexpr std::size_t widestLine(T)
{
    return widestNumberLine<T>();
}
constexpr std::size_t widestLine(const std::optional<std::int64_t>&)
{
    return widestNumberLine<std::int64_t>();
}
std::size_t widestLine(const std::string& text) { return text.size() + 2; }

// Why a line of each kind of field cannot be taken, and whether a value taken lies above
// its field's highest (text has none).
template <typename T>
constexpr std::string_view unreadable(const T&)
{
    return kNotANumber;
}
constexpr std::string_view unreadable(const std::string&) { return kNotText; }

template <std::integral T>
constexpr bool above(T value, std::int64_t highest)
{
    return value > highest;
}
constexpr bool above(const std::optional<std::int64_t>& value, std::int64_t highest)
{
    return value && *value > highest;
}
constexpr bool above(const std::string&, std::int64_t) { return false; }

template <std::integral T>
char* putLine(char* out, T value)
{
    return putNumber(out, value);
}
// No money is an empty line.
char* putLine(char* out, const std::optional<std::int64_t>& value)
{
    return value ? putNumber(out, *value) : putLineEnd(out);
}
char* putLine(char* out, const std::string& text)
{
    return putLineEnd(std::copy(text.begin(), text.end(), out));
}

// Takes the lines of a save one at a time, each checked against the end of the bytes.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : m_begin(bytes.data())
        , m_next(bytes.data())
        , m_end(bytes.data() + bytes.size())
    {}

    bool atEnd() const { return m_next == m_end; }
    // The line to be read next, counted from 1. Counted only when asked, for a file that
    // is wrong: a good one is read at full speed.
    int line() const { return 1 + int(std::count(m_begin, m_next, '\n')); }

    // Why the line to be read next cannot be taken: what runs out, or else `otherwise`.
    std::string_view problem(std::string_view otherwise) const
    {
        if (atEnd())
            return kEndsEarly;
        if (std::find(m_next, m_end, '\n') == m_end)
            return kNoLineEnd;
        return otherwise;
    }

    // Blanks, an optional "+" or "-", digits, blanks and the line end, the number fitting
    // T; false leaves value alone.
    template <typename T>
    bool number(T& value)
    {
        const char* p = skipBlanks(m_next);
        // from_chars reads a "-" but no "+", so a "+" is passed here, and never before a "-".
        if (p != m_end && *p == '+') {
            ++p;
            if (p != m_end && *p == '-')
                return false;
        }
        T parsed{};
        const auto [stop, error] = std::from_chars(p, m_end, parsed);
        if (error != std::errc() || !passLineEnd(skipBlanks(stop)))
            return false;
        value = parsed;
        return true;
    }

    // A number line, or a line of blanks alone, which gives no value.
    bool optionalNumber(std::optional<std::int64_t>& value)
    {
        if (passLineEnd(skipBlanks(m_next))) {
            value.reset();
            return true;
        }
        std::int64_t parsed = 0;
        if (!number(parsed))
            return false;
        value = parsed;
        return true;
    }

    // A line of printable ASCII, taken whole: spaces are part of the text.
    bool text(std::string& value)
    {
        const char* const start = m_next;
        const char* textEnd = start;
        while (textEnd != m_end && isPrintable(*textEnd))
            ++textEnd;
        if (!passLineEnd(textEnd))
            return false;
        value.assign(start, textEnd);
        return true;
    }

    // The line of a field, as its kind is read.
    template <std::integral T>
    bool take(T& value)
    {
        return number(value);
    }
    bool take(std::optional<std::int64_t>& value) { return optionalNumber(value); }
    bool take(std::string& value) { return text(value); }

private:
    const char* skipBlanks(const char* p) const
    {
        while (p != m_end && isBlank(*p))
            ++p;
        return p;
    }

    // When CR LF or LF starts at p, the next line starts after it; otherwise false.
    bool passLineEnd(const char* p)
    {
        if (p != m_end && *p == '\r')
            ++p;
        if (p == m_end || *p != '\n')
            return false;
        m_next = p + 1;
        return true;
    }

    const char* m_begin;
    const char* m_next; // start of the next line
    const char* m_end;
};

} // namespace

std::string writeSave(const SavedGame& saved)
{
    // Room for the widest value of every field; what is left over is cut off at the end.
    std::size_t room = std::tuple_size_v<CityMap> * widestNumberLine<TileCode>();
    for (const SavedField& field : kSavedFields)
        room +=
            std::visit([&saved](auto member) { return widestLine(saved.*member); }, field.member);
    std::string bytes(room, '\0');
    char* out = bytes.data();
    for (int column = 0; column < kMapColumns; ++column)
        for (int row = 0; row < kMapRows; ++row)
            out = putNumber(out, saved.cityMap[std::size_t(cellIndex(column, row))]);
    for (const SavedField& field : kSavedFields)
        out = std::visit([&saved, out](auto member) { return putLine(out, saved.*member); },
                         field.member);
    bytes.resize(std::size_t(out - bytes.data()));
    return bytes;
}

SaveReading checkSave(std::string_view bytes)
{
    LineReader in(bytes);
    const auto wrong = [&in](std::string_view otherwise) {
        return SaveReading{std::nullopt, in.line(), in.problem(otherwise)};
    };
    SavedGame saved;
    for (int column = 0; column < kMapColumns; ++column)
        for (int row = 0; row < kMapRows; ++row)
            if (!in.number(saved.cityMap[std::size_t(cellIndex(column, row))]))
                return wrong(kNotANumber);
    for (const SavedField& field : kSavedFields) {
        const std::optional<SaveReading> refused = std::visit(
            [&](auto member) -> std::optional<SaveReading> {
                auto& value = saved.*member;
                if (!in.take(value))
                    return wrong(unreadable(value));
                if (above(value, field.highest))
                    return SaveReading{std::nullopt, in.line() - 1, field.aboveHighest};
                return std::nullopt;
            },
            field.member);
        if (refused)
            return *refused;
    }
    if (!in.atEnd())
        return SaveReading{std::nullopt, in.line(), kTooManyLines};
    return SaveReading{std::move(saved), 0, {}};
}

std::optional<SavedGame> readSave(std::string_view bytes) { return checkSave(bytes).game; }

} // namespace tessara
