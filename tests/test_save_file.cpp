/*
 * Pins down the text format of a saved game: one line for each map cell, then month, month name,
 * year, population, money, income and service count. Writer tests compare bytes, round trips feed
 * writeSave's output to readSave, and reader tests take the new game's file and swap a line or cut
 * it short. The reader is laxer than the writer about line ends, blanks and leading zeros, but
 * gives no game for a number outside its field's type, a wrong number of lines or a month above
 * 12. checkSave must also name the line and the problem.
 */
#include "save/save_file.h"
#include "tests/game_printing.h"

#include <QByteArray>
#include <QList>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using tessara::GameState;
using tessara::SavedGame;
using tessara::test::savedPart;

Q_DECLARE_METATYPE(GameState)
Q_DECLARE_METATYPE(SavedGame)

namespace {

constexpr int kCells = tessara::kMapColumns * tessara::kMapRows;
// Line numbers of the fields after the map, counted from 1 as an editor shows them.
constexpr int kMonthLine = kCells + 1;
constexpr int kMonthNameLine = kCells + 2;
constexpr int kYearLine = kCells + 3;
constexpr int kPopulationLine = kCells + 4;
constexpr int kMoneyLine = kCells + 5;
constexpr int kIncomeLine = kCells + 6;
constexpr int kServiceLine = kCells + 7;

// A new game once its funds have come: nothing built, January 2005, $20000.
GameState newGame()
{
    GameState state;
    state.month = 1;
    state.monthName = "January";
    state.year = 2005;
    state.money = 20000;
    return state;
}

// Passes the length along, so a NUL byte would not cut the data short; read() does the same in the
// other direction.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<SavedGame> read(const QByteArray& bytes)
{
    return tessara::readSave(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The file's lines without their line ends.
QList<QByteArray> linesOf(const QByteArray& file)
{
    // A file that ends in LF splits into one item more than it has lines, the last of them empty.
    // The function expects CR LF throughout: on a file with bare LF ends, the chop below would eat
    // a real character.
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast(); // what follows the final LF
    for (QByteArray& line : lines)
        line.chop(1); // its CR
    return lines;
}

// The end is a parameter so that a row can ask for bare LF ends.
QByteArray joinLines(const QList<QByteArray>& lines, const QByteArray& end = "\r\n")
{
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + end;
    return file;
}

// The new game's file with line `number` (from 1) replaced by text, kept with its CR LF.
QByteArray newGameWithLine(int number, const QByteArray& text)
{
    QList<QByteArray> lines = linesOf(bytesOf(tessara::writeSave(newGame())));
    lines[number - 1] = text;
    return joinLines(lines);
}

QByteArray newGameFile() { return bytesOf(tessara::writeSave(newGame())); }

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT

private slots:
    void newGameFileIsByteExact();
    void numberLinesHaveSignDigitsAndOneSpace_data();
    void numberLinesHaveSignDigitsAndOneSpace();
    void mapRunsColumnByColumn();
    void everySavedFieldRoundTrips_data();
    void everySavedFieldRoundTrips();
    void aLoadLeavesPointerAndPaletteAlone();
    void handEditedFileReads_data();
    void handEditedFileReads();
    void brokenFileGivesNothing_data();
    void brokenFileGivesNothing();
    void brokenFileSaysWhereItGoesWrong_data();
    void brokenFileSaysWhereItGoesWrong();
};

void TestSaveFile::newGameFileIsByteExact()
{
    QByteArray expected;
    for (int cell = 0; cell < kCells; ++cell)
        expected += QByteArray::fromHex("2030200D0A");
    expected += " 1 \r\n";
    expected += "January\r\n";
    expected += QByteArray::fromHex("2032303035200D0A");
    expected += " 0 \r\n";
    expected += QByteArray::fromHex("203230303030200D0A");
    expected += " 0 \r\n";
    expected += " 0 \r\n";

    const QByteArray file = newGameFile();
    // 1360 cell lines of 5 bytes make 6800, and the seven lines after them add 5 + 9 + 8 + 5 + 9 +
    // 5 + 5 = 46. Size and line count are compared first because their failures are easier to read
    // than two unequal files.
    QCOMPARE(file.size(), 6846);
    QCOMPARE(file.count('\n'), tessara::kSaveLineCount);
    QCOMPARE(file, expected);
}

void TestSaveFile::numberLinesHaveSignDigitsAndOneSpace_data()
{
    QTest::addColumn<GameState>("state");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("bytes");

    // Applies one change to a fresh new game, so a row differs from the default in a single field
    // and cannot affect the rows after it.
    auto with = [](auto change) {
        GameState state = newGame();
        change(state);
        return state;
    };
    constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

    QTest::newRow("zero") << newGame() << 1 << QByteArray::fromHex("2030200D0A");
    QTest::newRow("year 2005") << newGame() << kYearLine << QByteArray::fromHex("2032303035200D0A");
    QTest::newRow("money 20000") << newGame() << kMoneyLine
                                 << QByteArray::fromHex("203230303030200D0A");
    // The minus takes the place of the leading space: "-96 " against " 96 ". Nothing is padded to
    // a fixed width.
    QTest::newRow("money -96") << with([](GameState& s) { s.money = -96; }) << kMoneyLine
                               << QByteArray::fromHex("2D3936200D0A");
    QTest::newRow("income -96") << with([](GameState& s) { s.lastYearIncome = -96; }) << kIncomeLine
                                << QByteArray::fromHex("2D3936200D0A");
    QTest::newRow("month name June") << with([](GameState& s) { s.monthName = "June"; })
                                     << kMonthNameLine << QByteArray::fromHex("4A756E650D0A");
    // Sign column and trailing space go too, which keeps "no money" apart from a balance of zero,
    // written " 0 ". The expected bytes are wrapped in QByteArray because Qt Test would store a
    // bare literal as a QString, which does not match the column.
    QTest::newRow("no money is an empty line")
        << with([](GameState& s) { s.money.reset(); }) << kMoneyLine << QByteArray("\r\n");
    QTest::newRow("empty month name")
        << with([](GameState& s) { s.monthName.clear(); }) << kMonthNameLine << QByteArray("\r\n");
    QTest::newRow("lowest cell") << with([](GameState& s) {
        s.cityMap[0] = std::numeric_limits<std::int16_t>::min();
    }) << 1 << QByteArray("-32768 \r\n");
    // The lowest value is a case of its own: its magnitude, 9223372036854775808, does not fit in
    // int64, so a writer cannot just negate it and print the digits.
    QTest::newRow("lowest money") << with([&](GameState& s) { s.money = kInt64Min; }) << kMoneyLine
                                  << QByteArray("-9223372036854775808 \r\n");
    QTest::newRow("highest income") << with([&](GameState& s) { s.lastYearIncome = kInt64Max; })
                                    << kIncomeLine << QByteArray(" 9223372036854775807 \r\n");
    QTest::newRow("lowest stations")
        << with([](GameState& s) { s.serviceCount = std::numeric_limits<std::int32_t>::min(); })
        << kServiceLine << QByteArray("-2147483648 \r\n");
    QTest::newRow("population ten") << with([](GameState& s) { s.population = 10; })
                                    << kPopulationLine << QByteArray(" 10 \r\n");
    // The writer puts down a month that the reader refuses; the limit of 12 is enforced on reading
    // alone.
    QTest::newRow("month 13") << with([](GameState& s) { s.month = 13; }) << kMonthLine
                              << QByteArray(" 13 \r\n");
}

void TestSaveFile::numberLinesHaveSignDigitsAndOneSpace()
{
    QFETCH(GameState, state);
    QFETCH(int, line);
    QFETCH(QByteArray, bytes);

    const QByteArray file = bytesOf(tessara::writeSave(state));
    // Catches an empty field that drops its line altogether, which would move all later fields up
    // by one.
    QCOMPARE(file.count('\n'), tessara::kSaveLineCount);
    // linesOf took the line end off, while the rows spell it out, so it is put back for the
    // comparison.
    QCOMPARE(linesOf(file).at(line - 1) + "\r\n", bytes);
}

// Line 1 + 34c + r holds cell (c, r), both ways: a row-first writer and reader would
// agree with each other, so the round trip alone cannot see this.
void TestSaveFile::mapRunsColumnByColumn()
{
    // Each cell holds its own line number, so any two swapped cells show up. The highest, 1360,
    // fits in int16. Cell (2, 5) must read 1 + 34 * 2 + 5 = 74.
    QList<QByteArray> lines = linesOf(newGameFile());
    for (int line = 1; line <= kCells; ++line)
        lines[line - 1] = ' ' + QByteArray::number(line) + ' ';
    const QByteArray file = joinLines(lines);

    const auto saved = read(file);
    QVERIFY(saved);
    for (int column = 0; column < tessara::kMapColumns; ++column)
        for (int row = 0; row < tessara::kMapRows; ++row)
            QCOMPARE(saved->cityMap[std::size_t(tessara::cellIndex(column, row))],
                     1 + tessara::kMapRows * column + row);

    // Writing the same game back has to give the same bytes, which ties the writer to the column
    // order that the loop above proved for the reader.
    QCOMPARE(bytesOf(tessara::writeSave(*saved)), file);
}

void TestSaveFile::everySavedFieldRoundTrips_data()
{
    QTest::addColumn<GameState>("state");

    QTest::newRow("new game") << newGame();

    GameState odd = newGame();
    odd.cityMap[0] = std::numeric_limits<std::int16_t>::min();
    odd.cityMap[1] = 18;
    odd.cityMap[40] = std::numeric_limits<std::int16_t>::max();
    // The last cell, index 1360 - 1; an off-by-one at the end of the map would mix it up with the
    // month line.
    odd.cityMap[1359] = -1;
    odd.month = -7;
    // The space and the tilde are the two ends of printable ASCII, so the name covers both limits
    // of what the reader accepts.
    odd.monthName = "Not a month ~ 13";
    // Written as a subtraction because 2147483648 does not fit in int, so the literal with a minus
    // before it would have a wider type.
    odd.year = -2147483647 - 1;
    odd.population = -5;
    odd.money = std::numeric_limits<std::int64_t>::min();
    odd.lastYearIncome = -96;
    odd.serviceCount = -2147483647 - 1;
    QTest::newRow("odd codes and negative values") << odd;

    GameState highest = newGame();
    highest.cityMap.fill(std::numeric_limits<std::int16_t>::max());
    // The longest month a save keeps: none above 12 is.
    highest.month = std::numeric_limits<std::int32_t>::min();
    highest.monthName = std::string(3, ' '); // a name of blanks alone
    highest.year = std::numeric_limits<std::int32_t>::max();
    highest.population = std::numeric_limits<std::int32_t>::max();
    highest.money = std::numeric_limits<std::int64_t>::max();
    highest.lastYearIncome = std::numeric_limits<std::int64_t>::min();
    highest.serviceCount = std::numeric_limits<std::int32_t>::max();
    QTest::newRow("widest values") << highest;

    GameState unfunded = newGame();
    // An empty money line has to come back as no value, not as zero.
    unfunded.money.reset();
    unfunded.month = 0;
    unfunded.monthName.clear();
    QTest::newRow("no money, month 0, no name") << unfunded;

    GameState built = newGame();
    // Codes run from -1 to 17 and start over every 19 cells: cell 18 holds 17 and cell 19 holds -1
    // again. As 34 is not a multiple of 19, cells side by side in neighbouring columns differ, and
    // a shift by a whole column would be noticed.
    for (std::size_t cell = 0; cell < built.cityMap.size(); ++cell)
        built.cityMap[cell] = static_cast<std::int16_t>(cell % 19 - 1);
    built.month = 6;
    built.monthName = "June";
    built.year = 2031;
    built.population = 48213;
    built.money = -1500;
    built.lastYearIncome = 287046;
    built.serviceCount = 74;
    QTest::newRow("every cell built") << built;
}

void TestSaveFile::everySavedFieldRoundTrips()
{
    QFETCH(GameState, state);

    const auto saved = tessara::readSave(tessara::writeSave(state));
    // A failed QVERIFY leaves the slot, so the optional is not dereferenced when it is empty.
    QVERIFY(saved);
    // Only the saved part is compared, since a SavedGame has nothing to set against the pointer
    // and palette fields of a GameState.
    QCOMPARE(*saved, savedPart(state));
}

void TestSaveFile::aLoadLeavesPointerAndPaletteAlone()
{
    // Every saved field gets a value that the target below does not have, so one left out of the
    // assignment would be seen.
    GameState source = newGame();
    source.cityMap[7] = 9;
    source.month = 4;
    source.monthName = "April";
    source.year = 2010;
    source.population = 77;
    source.money.reset();
    source.lastYearIncome = -3;
    source.serviceCount = 2;
    const auto saved = tessara::readSave(tessara::writeSave(source));
    QVERIFY(saved);

    GameState target = newGame();
    target.cityMap.fill(5);
    // These three fields are not in the save. The assignment below goes through a SavedGame
    // reference and so replaces just that part of the target; assigning a whole GameState would
    // reset them.
    target.cursorCol = -3;
    target.cursorRow = 41;
    target.selectedTile = 12;
    // What a load does with a good file.
    static_cast<SavedGame&>(target) = *saved;

    QCOMPARE(savedPart(target), savedPart(source));
    QCOMPARE(target.cursorCol, -3);
    QCOMPARE(target.cursorRow, std::int16_t(41));
    QCOMPARE(target.selectedTile, std::int16_t(12));
}

void TestSaveFile::handEditedFileReads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SavedGame>("expected");

    // Keeps the SavedGame part of the new game and drops the rest, which matches the type of the
    // expected column.
    const SavedGame base = newGame();
    auto with = [&](auto change) {
        SavedGame saved = base;
        change(saved);
        return saved;
    };
    auto cell = [&](std::int16_t code) { return with([=](SavedGame& s) { s.cityMap[0] = code; }); };
    auto money = [&](std::optional<std::int64_t> value) {
        return with([=](SavedGame& s) { s.money = value; });
    };

    QTest::newRow("as written") << newGameFile() << base;
    QTest::newRow("LF line ends") << joinLines(linesOf(newGameFile()), "\n") << base;
    // The pattern takes in the end of the population line as well, so two lines end in a bare LF
    // while the others keep CR LF.
    QTest::newRow("mixed line ends")
        << newGameFile().replace("\r\n 20000 \r\n", "\n 20000 \n") << base;
    QTest::newRow("no spaces") << newGameWithLine(1, "7") << cell(7);
    QTest::newRow("spaces and tabs around") << newGameWithLine(1, " \t 7\t  ") << cell(7);
    QTest::newRow("plus sign") << newGameWithLine(1, "+7") << cell(7);
    // The number has more digits than the 19 of the highest int64, yet its value is 7: a reader
    // has to judge the value and not the length.
    QTest::newRow("leading zeros") << newGameWithLine(1, " 00000000000000000000000007 ") << cell(7);
    QTest::newRow("minus zero") << newGameWithLine(1, "-0 ") << cell(0);
    QTest::newRow("tile code 18") << newGameWithLine(1, " 18 ") << cell(18);
    // A cell is bounded by int16 alone, not by the codes the game draws: -32768 and 32767 load,
    // and one step beyond either is refused in the broken files.
    QTest::newRow("lowest tile code") << newGameWithLine(1, "-32768 ") << cell(-32768);
    QTest::newRow("highest tile code") << newGameWithLine(1, " 32767 ") << cell(32767);
    // Zero and negative months load, down to the lowest int32. Just the upper side has a limit,
    // 12.
    QTest::newRow("month 0") << newGameWithLine(kMonthLine, " 0 ")
                             << with([](SavedGame& s) { s.month = 0; });
    QTest::newRow("month 12") << newGameWithLine(kMonthLine, " 12 ")
                              << with([](SavedGame& s) { s.month = 12; });
    QTest::newRow("month -5") << newGameWithLine(kMonthLine, "-5 ")
                              << with([](SavedGame& s) { s.month = -5; });
    QTest::newRow("lowest month") << newGameWithLine(kMonthLine, "-2147483648 ")
                                  << with([](SavedGame& s) { s.month = -2147483647 - 1; });
    // The name is not checked against the month number: month 1 with "June" loads as it stands.
    QTest::newRow("name disagrees with month") << newGameWithLine(kMonthNameLine, "June")
                                               << with([](SavedGame& s) { s.monthName = "June"; });
    // Unlike number lines, the name is taken as written, with its outer blanks.
    QTest::newRow("name keeps its spaces")
        << newGameWithLine(kMonthNameLine, "  Ides of March! ")
        << with([](SavedGame& s) { s.monthName = "  Ides of March! "; });
    QTest::newRow("empty name") << newGameWithLine(kMonthNameLine, "")
                                << with([](SavedGame& s) { s.monthName.clear(); });
    QTest::newRow("lowest year") << newGameWithLine(kYearLine, "-2147483648 ")
                                 << with([](SavedGame& s) { s.year = -2147483647 - 1; });
    QTest::newRow("highest population") << newGameWithLine(kPopulationLine, " 2147483647 ")
                                        << with([](SavedGame& s) { s.population = 2147483647; });
    // Money may be empty or blank and then means no value. The same in a cell, month, year or
    // stations line makes the file unreadable.
    QTest::newRow("empty money") << newGameWithLine(kMoneyLine, "") << money(std::nullopt);
    QTest::newRow("blank money") << newGameWithLine(kMoneyLine, "  \t ") << money(std::nullopt);
    QTest::newRow("negative money") << newGameWithLine(kMoneyLine, "-96 ") << money(-96);
    QTest::newRow("lowest money") << newGameWithLine(kMoneyLine, "-9223372036854775808 ")
                                  << money(std::numeric_limits<std::int64_t>::min());
    QTest::newRow("highest income")
        << newGameWithLine(kIncomeLine, " 9223372036854775807 ")
        << with([](SavedGame& s) { s.lastYearIncome = std::numeric_limits<std::int64_t>::max(); });
    QTest::newRow("negative stations")
        << newGameWithLine(kServiceLine, "-4 ") << with([](SavedGame& s) { s.serviceCount = -4; });
}

void TestSaveFile::handEditedFileReads()
{
    QFETCH(QByteArray, file);
    QFETCH(SavedGame, expected);

    const auto saved = read(file);
    QVERIFY(saved);
    QCOMPARE(*saved, expected);
}

void TestSaveFile::brokenFileGivesNothing_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray good = newGameFile();
    // Noise as long as a good save. The fixed seed gives the same bytes on every run, so a failure
    // can be repeated; the unsigned arithmetic wraps at 32 bits, and the top byte is used because
    // the low bits of such a generator repeat soonest.
    QByteArray junk;
    std::uint32_t seed = 12345;
    for (int i = 0; i < good.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        junk += char(seed >> 24);
    }

    QTest::newRow("empty") << QByteArray();
    // The number of lines is right here, so the file has to fail on its empty cells.
    QTest::newRow("line ends only") << QByteArray(tessara::kSaveLineCount, '\n');
    QTest::newRow("cut in the map") << good.left(good.size() / 2);
    // 500 bytes are exactly 100 whole cell lines, each good in itself; what fails is that the rest
    // is absent.
    QTest::newRow("cut at a line end in the map") << good.left(5 * 100);
    QTest::newRow("cut before the month name") << good.left(good.indexOf("January"));
    // The last line is " 0 " and CR LF. Three bytes less leave " 0", two leave " 0 " and one
    // leaves the CR: the number can be read in all three, yet without its LF the line does not
    // count.
    QTest::newRow("cut in the last number") << good.left(good.size() - 3);
    QTest::newRow("last line without its line end") << good.left(good.size() - 2);
    QTest::newRow("last line without its LF") << good.left(good.size() - 1);
    QTest::newRow("last line missing") << good.left(good.size() - 5);
    QTest::newRow("one line too many") << good + " 0 \r\n";
    QTest::newRow("empty line after the last") << good + "\r\n";
    QTest::newRow("a byte after the last line") << good + ' ';
    QTest::newRow("the file twice") << good + good;
    // Replaced in a copy, since replace changes the array it is called on. With no LF left, the
    // whole file is one line.
    QTest::newRow("CR line ends only") << QByteArray(good).replace("\r\n", "\r");
    QTest::newRow("a letter in a number") << newGameWithLine(1, " 1x ");
    QTest::newRow("a word for a number") << newGameWithLine(kYearLine, " two thousand ");
    QTest::newRow("hexadecimal") << newGameWithLine(1, " 0x10 ");
    QTest::newRow("a fraction") << newGameWithLine(kMoneyLine, " 1.5 ");
    QTest::newRow("thousands separator") << newGameWithLine(kMoneyLine, " 20,000 ");
    QTest::newRow("two numbers") << newGameWithLine(1, " 1 2 ");
    QTest::newRow("sign alone") << newGameWithLine(1, " - ");
    // Blanks may stand around a number but not between its sign and its digits.
    QTest::newRow("sign apart from its digits") << newGameWithLine(1, " - 5 ");
    QTest::newRow("two signs") << newGameWithLine(1, " --5 ");
    QTest::newRow("sign after the digits") << newGameWithLine(1, " 5- ");
    QTest::newRow("empty cell") << newGameWithLine(1, "");
    QTest::newRow("blank month") << newGameWithLine(kMonthLine, " ");
    QTest::newRow("empty year") << newGameWithLine(kYearLine, "");
    QTest::newRow("empty stations") << newGameWithLine(kServiceLine, "");
    QTest::newRow("cell above int16") << newGameWithLine(1, " 32768 ");
    QTest::newRow("cell below int16") << newGameWithLine(1, "-32769 ");
    QTest::newRow("month 13") << newGameWithLine(kMonthLine, " 13 ");
    QTest::newRow("highest month") << newGameWithLine(kMonthLine, " 2147483647 ");
    QTest::newRow("month above int32") << newGameWithLine(kMonthLine, " 2147483648 ");
    QTest::newRow("year below int32") << newGameWithLine(kYearLine, "-2147483649 ");
    // This is 2 to the power 32, which cut down to 32 bits would pass as a population of 0.
    QTest::newRow("population above int32") << newGameWithLine(kPopulationLine, " 4294967296 ");
    QTest::newRow("stations above int32") << newGameWithLine(kServiceLine, " 2147483648 ");
    QTest::newRow("money above int64") << newGameWithLine(kMoneyLine, " 9223372036854775808 ");
    QTest::newRow("money below int64") << newGameWithLine(kMoneyLine, "-9223372036854775809 ");
    // This is 2 to the power 64 plus 1, which would wrap round to an innocent 1 if overflow went
    // unnoticed.
    QTest::newRow("income above int64") << newGameWithLine(kIncomeLine, " 18446744073709551617 ");
    QTest::newRow("a number of 40 digits")
        << newGameWithLine(kIncomeLine, " 1000000000000000000000000000000000000000 ");
    // A CR belongs to the line end only directly before the LF; this one has a space after it.
    QTest::newRow("a stray CR in a number line") << newGameWithLine(1, " 0 \r ");
    // The length is given because a QByteArray made from a bare literal would stop at the NUL and
    // leave a valid " 0".
    QTest::newRow("NUL in a number line") << newGameWithLine(1, QByteArray(" 0\0 ", 4));
    QTest::newRow("tab in the month name") << newGameWithLine(kMonthNameLine, "Jan\tuary");
    QTest::newRow("non-ASCII month name") << newGameWithLine(kMonthNameLine, "F\xC3\xA9vrier");
    QTest::newRow("DEL in the month name") << newGameWithLine(kMonthNameLine, "Jan\x7F");
    QTest::newRow("binary junk") << junk;
    // With the final LF there, the missing line end cannot be the reason for the refusal; the
    // content has to be.
    QTest::newRow("binary junk ending in LF") << junk + '\n';
}

void TestSaveFile::brokenFileGivesNothing()
{
    QFETCH(QByteArray, file);
    QVERIFY(!read(file));
}

void TestSaveFile::brokenFileSaysWhereItGoesWrong_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");

    const QByteArray good = newGameFile();
    // The texts are compared word for word, so a change to a message in the reader needs the same
    // change here.
    const QString notANumber = "not a whole number that fits the field";
    QTest::newRow("empty") << QByteArray() << 1 << "the file ends before it";
    QTest::newRow("a letter in the first cell") << newGameWithLine(1, " 1x ") << 1 << notANumber;
    QTest::newRow("a letter in the last cell")
        << newGameWithLine(kCells, " 1x ") << kCells << notANumber;
    // 5 * 1360 = 6800 bytes hold the whole map, so the line reported is the first one missing,
    // 1361.
    QTest::newRow("cut after the map")
        << good.left(5 * kCells) << kMonthLine << "the file ends before it";
    QTest::newRow("month 13") << newGameWithLine(kMonthLine, " 13 ") << kMonthLine
                              << "a month above 12";
    QTest::newRow("month name of a tab") << newGameWithLine(kMonthNameLine, "\t") << kMonthNameLine
                                         << "not a line of printable ASCII";
    QTest::newRow("money a word") << newGameWithLine(kMoneyLine, "lots") << kMoneyLine
                                  << notANumber;
    // The line is there but unfinished, so it is named itself, with a problem of its own rather
    // than "the file ends before it".
    QTest::newRow("last line without its line end")
        << good.left(good.size() - 2) << kServiceLine << "it has no line end";
    // The line reported is the first surplus one, 1368, although all the lines before it are good.
    QTest::newRow("one line too many") << good + " 0 \r\n"
                                       << kServiceLine + 1 << "a save ends before it";
}

// A player who edited the file is told which line to look at.
void TestSaveFile::brokenFileSaysWhereItGoesWrong()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, problem);

    const tessara::SaveReading reading =
        tessara::checkSave(std::string_view(file.constData(), std::size_t(file.size())));
    QVERIFY(!reading.game);
    QCOMPARE(reading.line, line);
    // Built from pointer and length, so the text need not end in a NUL.
    QCOMPARE(QString::fromUtf8(reading.problem.data(), qsizetype(reading.problem.size())), problem);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "test_save_file.moc"
