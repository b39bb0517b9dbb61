#include "save/save_file.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

namespace tessara {

namespace {

// The widest number line of each field: sign, digits, space, CR LF.
template <typename T>
constexpr std::size_t kNumberLineBytes = 1 + std::numeric_limits<T>::digits10 + 1 + 3;

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
constexpr bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

// The number lines of 0..99 padded to eight bytes, which covers every code of a game's
// map: a cell is then one copy, with no division and no branch on its length.
struct ShortLine {
    char bytes[8];
    std::uint8_t length;
};

constexpr auto kShortLines = [] {
    std::array<ShortLine, 100> lines{};
    for (std::size_t value = 0; value < lines.size(); ++value) {
        ShortLine& line = lines[value];
        std::size_t at = 0;
        line.bytes[at++] = ' ';
        if (value >= 10)
            line.bytes[at++] = static_cast<char>('0' + value / 10);
        line.bytes[at++] = static_cast<char>('0' + value % 10);
        line.bytes[at++] = ' ';
        line.bytes[at++] = '\r';
        line.bytes[at++] = '\n';
        line.length = static_cast<std::uint8_t>(at);
    }
    return lines;
}();

// Writes one number line at out; returns the end of what it wrote.
template <typename T>
char* putNumber(char* out, T value)
{
    // 32-bit arithmetic is quicker and enough for every field but the two 64-bit sums.
    using Magnitude = std::conditional_t<sizeof(T) <= 4, std::uint32_t, std::uint64_t>;
    auto magnitude = static_cast<Magnitude>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = Magnitude(0) - magnitude;
    } else {
        *out++ = ' ';
    }
    char digits[std::numeric_limits<Magnitude>::digits10 + 1];
    char* first = std::end(digits);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (; first != std::end(digits); ++first)
        *out++ = *first;
    *out++ = ' ';
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// Walks the lines of a file whose last byte is known to be LF. That LF stops every scan
// below, so they run without a bounds check per byte; only the start of a line is checked
// against the end, which catches a file that runs out of lines.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : m_next(bytes.data())
        , m_end(bytes.data() + bytes.size())
    {}

    bool atEnd() const { return m_next == m_end; }

    // A number line that fits T; false leaves value alone.
    template <typename T>
    bool number(T& value)
    {
        std::uint64_t magnitude = 0;
        bool negative = false;
        return numberLine(magnitude, negative) == Line::Number &&
               narrow(magnitude, negative, value);
    }

    // A map cell. Most lines of a game's map are " 7 \r\n" or " 12 \r\n": those are read
    // from one eight-byte load without a loop; anything else goes the long way.
    bool cell(TileCode& value)
    {
        if (std::endian::native == std::endian::little && m_end - m_next >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_next, sizeof word);
            const auto byte = [word](int at) { return unsigned(word >> (8 * at)) & 0xFFu; };
            const unsigned first = byte(1) - '0';
            const unsigned second = byte(2) - '0';
            const unsigned twoDigits = second < 10 ? 1 : 0;
            const unsigned tail = unsigned(word >> (16 + 8 * twoDigits)) & 0xFFFFFFu;
            if (byte(0) == ' ' && first < 10 && tail == 0x0A0D20u) {
                value = static_cast<TileCode>(twoDigits ? first * 10 + second : first);
                m_next += 5 + twoDigits;
                return true;
            }
        }
        return number(value);
    }

    // A number line or a blank line, which gives no value.
    bool optionalNumber(std::optional<std::int64_t>& value)
    {
        std::uint64_t magnitude = 0;
        bool negative = false;
        std::int64_t number = 0;
        switch (numberLine(magnitude, negative)) {
        case Line::Blank:
            value.reset();
            return true;
        case Line::Number:
            if (!narrow(magnitude, negative, number))
                return false;
            value = number;
            return true;
        case Line::Bad:
            break;
        }
        return false;
    }

    // A text line of printable ASCII, taken whole: spaces are part of the text.
    bool text(std::string& value)
    {
        if (atEnd())
            return false;
        const char* p = m_next;
        while (isPrintable(*p))
            ++p;
        const char* const textEnd = p;
        if (!endOfLine(p))
            return false;
        value.assign(m_next, textEnd);
        m_next = p;
        return true;
    }

private:
    enum class Line { Number, Blank, Bad };

    // The signed value of a magnitude when it fits T; false leaves value alone.
    template <typename T>
    static bool narrow(std::uint64_t magnitude, bool negative, T& value)
    {
        using Bits = std::make_unsigned_t<T>;
        const auto largest = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (magnitude > largest + (negative ? 1 : 0))
            return false;
        const auto bits = static_cast<Bits>(magnitude);
        value = static_cast<T>(negative ? Bits(Bits(0) - bits) : bits);
        return true;
    }

    // Passes CR LF or LF at p; false when the line does not end there.
    static bool endOfLine(const char*& p)
    {
        // A CR is never the last byte, so the byte after it may be read.
        if (*p == '\r')
            ++p;
        if (*p != '\n')
            return false;
        ++p;
        return true;
    }

    // Blanks, an optional sign, digits, blanks and the line end. The magnitude is exact
    // up to 19 significant digits, more than any field holds; longer ones are Bad.
    Line numberLine(std::uint64_t& magnitude, bool& negative)
    {
        if (atEnd())
            return Line::Bad;
        const char* p = m_next;
        while (isBlank(*p))
            ++p;
        if (*p == '-' || *p == '+') {
            negative = *p == '-';
            ++p;
            if (!isDigit(*p))
                return Line::Bad;
        } else if (!isDigit(*p)) {
            if (!endOfLine(p))
                return Line::Bad;
            m_next = p;
            return Line::Blank;
        }
        while (*p == '0')
            ++p;
        const char* const significant = p;
        std::uint64_t value = 0;
        while (isDigit(*p))
            value = value * 10 + static_cast<std::uint64_t>(*p++ - '0');
        if (p - significant > std::numeric_limits<std::uint64_t>::digits10)
            return Line::Bad;
        while (isBlank(*p))
            ++p;
        if (!endOfLine(p))
            return Line::Bad;
        magnitude = value;
        m_next = p;
        return Line::Number;
    }

    const char* m_next; // start of the next line
    const char* m_end;
};

} // namespace

SavedGame savedGameOf(const GameState& state)
{
    return {state.cityMap,    state.month, state.monthName,      state.year,
            state.population, state.money, state.lastYearIncome, state.serviceCount};
}

std::string writeSave(const GameState& state)
{
    constexpr std::size_t kMapBytes = kNumberLineBytes<TileCode> * std::tuple_size_v<CityMap>;
    constexpr std::size_t kTailBytes =
        4 * kNumberLineBytes<std::int32_t> + 2 * kNumberLineBytes<std::int64_t>;
    std::string bytes(kMapBytes + kTailBytes + state.monthName.size() + 2, '\0');
    char* out = bytes.data();

    for (int column = 0; column < kMapColumns; ++column) {
        for (int row = 0; row < kMapRows; ++row) {
            const TileCode code = state.cityMap[std::size_t(cellIndex(column, row))];
            if (code >= 0 && code < std::int16_t(kShortLines.size())) {
                // Eight bytes fit: every cell has room for the widest line, nine bytes.
                const ShortLine& line = kShortLines[std::size_t(code)];
                std::memcpy(out, line.bytes, sizeof line.bytes);
                out += line.length;
            } else {
                out = putNumber(out, code);
            }
        }
    }
    out = putNumber(out, state.month);
    for (const char c : state.monthName)
        *out++ = c;
    *out++ = '\r';
    *out++ = '\n';
    out = putNumber(out, state.year);
    out = putNumber(out, state.population);
    if (state.money) {
        out = putNumber(out, *state.money);
    } else {
        *out++ = '\r';
        *out++ = '\n';
    }
    out = putNumber(out, state.lastYearIncome);
    out = putNumber(out, state.serviceCount);

    bytes.resize(std::size_t(out - bytes.data()));
    return bytes;
}

std::optional<SavedGame> readSave(std::string_view bytes)
{
    // Every line ends in LF, the last one too; LineReader relies on it.
    if (bytes.empty() || bytes.back() != '\n')
        return std::nullopt;

    LineReader in(bytes);
    SavedGame saved;
    for (int column = 0; column < kMapColumns; ++column)
        for (int row = 0; row < kMapRows; ++row)
            if (!in.cell(saved.cityMap[std::size_t(cellIndex(column, row))]))
                return std::nullopt;
    if (!in.number(saved.month) || !in.text(saved.monthName) || !in.number(saved.year) ||
        !in.number(saved.population) || !in.optionalNumber(saved.money) ||
        !in.number(saved.lastYearIncome) || !in.number(saved.serviceCount) || !in.atEnd())
        return std::nullopt;
    return saved;
}

void applySave(SavedGame saved, GameState& state) noexcept
{
    state.cityMap = saved.cityMap;
    state.month = saved.month;
    state.monthName = std::move(saved.monthName);
    state.year = saved.year;
    state.population = saved.population;
    state.money = saved.money;
    state.lastYearIncome = saved.lastYearIncome;
    state.serviceCount = saved.serviceCount;
}

} // namespace tessara
