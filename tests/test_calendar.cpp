/*
 * Checks how the game's date advances, which reports open on the way, how date and funds are
 * written, and what a new game resets. The month tests drive monthStep and read the report calls
 * from RecordingEvents, while the others call a function on a GameState and compare its fields or
 * the text returned. A new game takes two calls in order, startNewGame and then fundNewGame, and
 * money has no value until the second.
 */
#include "core/calendar.h"
#include "core/labels.h"
#include "core/startup.h"
#include "tests/test_doubles.h"

#include <QTest>

using namespace tessara;
using tessara::test::RecordingEvents;

class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    void monthNameKeepsItsTextOutsideTheYear_data();
    void monthNameKeepsItsTextOutsideTheYear();
    void monthStepOpensReportsOnEqualityOfTheNewMonth_data();
    void monthStepOpensReportsOnEqualityOfTheNewMonth();
    void aNewGameYearOpensHeadlinesAtStepFiveAndYearEndAtTwelve();
    void labelsShowDateAndFunds_data();
    void labelsShowDateAndFunds();
    void startUpSetsTheNewGameAndFundingOnce();
    void clearMapTouchesOnlyTheMap();
};

void CalendarTest::monthNameKeepsItsTextOutsideTheYear_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month)
        QTest::addRow("%d", month) << month << names[month - 1];
    // Months outside 1 to 12 leave the stored name as it was; the test puts in a text that no
    // month has, so a name written by mistake would show.
    QTest::newRow("0 keeps the old name") << 0 << "Earlier";
    QTest::newRow("13 keeps the old name") << 13 << "Earlier";
    QTest::newRow("-5 keeps the old name") << -5 << "Earlier";
}

void CalendarTest::monthNameKeepsItsTextOutsideTheYear()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    GameState state;
    state.monthName = "Earlier";
    state.month = month;
    refreshMonthName(state);
    QCOMPARE(QString::fromStdString(state.monthName), name);
}

// The step adds one to the month and then compares for equality. Reaching 6 opens the headlines;
// leaving 12 sets month 1, adds a year and opens the year-end report. Nothing else wraps: 13 goes
// on to 14, and 0 reaches 1 without ending a year, so arriving at month 1 is not itself the
// trigger.
void CalendarTest::monthStepOpensReportsOnEqualityOfTheNewMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("nextMonth");
    QTest::addColumn<int>("nextYear");
    QTest::addColumn<QString>("opened");
    QTest::newRow("January to February") << 1 << 2 << 2005 << "";
    QTest::newRow("May to June opens the headlines") << 5 << 6 << 2005 << "headlines";
    QTest::newRow("June to July") << 6 << 7 << 2005 << "";
    QTest::newRow("November to December") << 11 << 12 << 2005 << "";
    QTest::newRow("December to January ends the year") << 12 << 1 << 2006 << "year-end";
    QTest::newRow("13 keeps counting") << 13 << 14 << 2005 << "";
    QTest::newRow("0 joins the cycle") << 0 << 1 << 2005 << "";
    QTest::newRow("-7 counts up") << -7 << -6 << 2005 << "";
}

void CalendarTest::monthStepOpensReportsOnEqualityOfTheNewMonth()
{
    QFETCH(int, month);
    QFETCH(int, nextMonth);
    QFETCH(int, nextYear);
    QFETCH(QString, opened);
    GameState state;
    state.month = month;
    RecordingEvents events;
    monthStep(state, events);
    QCOMPARE(state.month, nextMonth);
    QCOMPARE(state.year, nextYear);
    // The front of an empty list must not be read, so a step without a report is turned into an
    // empty text. The size check below makes the first call the whole record.
    QCOMPARE(QString::fromStdString(events.calls.empty() ? "" : events.calls.front()), opened);
    QVERIFY(events.calls.size() <= 1);
}

void CalendarTest::aNewGameYearOpensHeadlinesAtStepFiveAndYearEndAtTwelve()
{
    GameState state;
    RecordingEvents events;
    std::vector<int> headlinesAt;
    std::vector<int> yearEndAt;
    for (int step = 1; step <= 24; ++step) {
        // Cleared before each step, or the reports of earlier steps would be counted again. Any
        // call other than the headlines lands in yearEndAt, so an unexpected event also breaks the
        // comparison.
        events.calls.clear();
        monthStep(state, events);
        for (const std::string& call : events.calls)
            (call == "headlines" ? headlinesAt : yearEndAt).push_back(step);
    }
    // A new game starts in month 1, so step 5 reaches June and step 12 the next January, and both
    // recur 12 steps later. The extra parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    QCOMPARE(headlinesAt, (std::vector<int>{5, 17}));
    QCOMPARE(yearEndAt, (std::vector<int>{12, 24}));
    QCOMPARE(state.year, 2007);
}

void CalendarTest::labelsShowDateAndFunds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("hasMoney");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("funds");
    // Money without a value leaves the dollar sign alone, which differs from a balance of 0. A
    // negative amount has its minus after the sign.
    QTest::newRow("before the funding step") << 2005 << false << 0LL << "January, 2005"
                                             << "$";
    QTest::newRow("new game") << 2005 << true << 20000LL << "January, 2005"
                              << "$20000";
    QTest::newRow("a loss") << 2005 << true << -96LL << "January, 2005"
                            << "$-96";
    QTest::newRow("no thousands separators") << 12345 << true << 1234567890123LL << "January, 12345"
                                             << "$1234567890123";
}

void CalendarTest::labelsShowDateAndFunds()
{
    QFETCH(int, year);
    QFETCH(bool, hasMoney);
    QFETCH(qint64, money);
    QFETCH(QString, date);
    QFETCH(QString, funds);
    GameState state;
    state.monthName = "January";
    state.year = year;
    if (hasMoney)
        state.money = money;
    QCOMPARE(QString::fromStdString(dateLabel(state)), date);
    QCOMPARE(QString::fromStdString(fundsLabel(state)), funds);
}

void CalendarTest::startUpSetsTheNewGameAndFundingOnce()
{
    GameState state;
    // The fields start at values a new game does not use, so a reset that is left out shows up in
    // the comparisons.
    state.cityMap.fill(9);
    state.population = 40;
    state.month = 7;
    state.year = 2042;
    state.serviceCount = 3;
    state.lastYearIncome = 77;
    startNewGame(state);
    // The map is the main window's to clear, through its ITiles.
    QVERIFY(
        std::all_of(state.cityMap.begin(), state.cityMap.end(), [](TileCode c) { return c == 9; }));
    QCOMPARE(state.population, 0);
    QCOMPARE(state.month, 1);
    QCOMPARE(state.year, 2005);
    QVERIFY(!state.money.has_value());
    QCOMPARE(state.serviceCount, 3); // left to the funding step

    // Only this second call sets the money to 20000 and the station count to 0; until then the
    // count of the game before is still there.
    fundNewGame(state);
    QCOMPARE(state.money, std::optional<std::int64_t>(20000));
    QCOMPARE(state.serviceCount, 0);
    QCOMPARE(state.lastYearIncome, 0);
    QCOMPARE(state.selectedTile, TileCode(0));
}

void CalendarTest::clearMapTouchesOnlyTheMap()
{
    GameState state;
    state.cityMap.fill(3);
    state.population = 12;
    state.money = 5;
    clearMap(state);
    QCOMPARE(state.cityMap[cellIndex(39, 33)], TileCode(0));
    // An index is the row times 40 plus the column: 33 * 40 + 39 is 1359, the last of 1360 cells.
    // Swapping column and row would exchange the two results below.
    QCOMPARE(cellIndex(39, 33), 1359);
    QCOMPARE(cellIndex(1, 0), 1);
    QCOMPARE(cellIndex(0, 1), 40);
    QVERIFY(
        std::all_of(state.cityMap.begin(), state.cityMap.end(), [](TileCode c) { return c == 0; }));
    QCOMPARE(state.population, 12);
    QCOMPARE(state.money, std::optional<std::int64_t>(5));
}

QTEST_GUILESS_MAIN(CalendarTest)
#include "test_calendar.moc"
