/*
 * Steps the calendar from December to January and checks what the year's end does to the funds and
 * which figures its report gets. The work falls in two halves: monthStep credits the net income
 * and hands the figures to the events, and recordNetIncome later stores that income as last
 * year's. The tests check each half alone, then chain them over two years on one GameState. The
 * expected sums are 6 per inhabitant less 16 per station.
 */
#include "core/calendar.h"
#include "core/year_end.h"
#include "tests/test_doubles.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace tessara;
using tessara::test::RecordingEvents;

namespace {
constexpr qint64 kMoneyTop = std::numeric_limits<qint64>::max();
constexpr qint64 kMoneyBottom = std::numeric_limits<qint64>::min();
constexpr qint32 kPopulationTop = std::numeric_limits<qint32>::max();

// The month step from December: the year ends and its report opens. The figures it was
// given, or nothing when none opened.
std::optional<YearEndFigures> endTheYear(GameState& state)
{
    // Set on each call, so a test can end a second year straight after the first, although the
    // step has just moved the month to 1.
    state.month = 12;
    RecordingEvents events;
    monthStep(state, events);
    return events.yearEndShown;
}
} // namespace

class YearEndTest : public QObject {
    Q_OBJECT
private slots:
    void aYearIsCreditedOnlyWhenItsReportOpens_data();
    void aYearIsCreditedOnlyWhenItsReportOpens();
    void emptyFundsCountAsZero();
    void continueGameRecordsTheNetIncomeOnce_data();
    void continueGameRecordsTheNetIncomeOnce();
    void theNextReportShowsWhatTheLastOneRecorded();
};

void YearEndTest::aYearIsCreditedOnlyWhenItsReportOpens_data()
{
    QTest::addColumn<bool>("stillOpen"); // last year's report is still open
    QTest::addColumn<qint32>("population");
    QTest::addColumn<qint32>("stations");
    QTest::addColumn<qint64>("lastYear");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("funding");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<qint64>("moneyAfter"); // when this year's report opens

    // Each year twice: as its report opens, and with last year's report still open, when no
    // report opens, nothing is credited and the funds stay as they were.
    const auto year = [](const char* name, qint32 population, qint32 stations, qint64 lastYear,
                         qint64 money, qint64 tax, qint64 funding, qint64 net, qint64 moneyAfter) {
        QTest::newRow(name) << false << population << stations << lastYear << money << tax
                            << funding << net << moneyAfter;
        // The same inputs, but the funds expected are money, not moneyAfter: 20000 rather than
        // 21452 in the first row.
        QTest::addRow("%s, last year's report still open", name)
            << true << population << stations << lastYear << money << tax << funding << net
            << money;
    };
    // 250 * 6 = 1500 tax, 3 * 16 = 48 funding, 1500 - 48 = 1452 net, and 20000 + 1452 = 21452.
    year("250 inhabitants and 3 stations", 250, 3, 0, 20000, 1500, 48, 1452, 21452);
    year("an empty city pays for its 2 stations", 0, 2, 0, 100, 0, 32, -32, 68);
    year("a loss can take the funds below 0", 0, 2, 0, 10, 0, 32, -32, -22);
    // 5461 * 6 = 32766 still fits a signed 16-bit integer, whose top is 32767; one more inhabitant
    // makes 32772, which would wrap to -32764.
    year("5461 inhabitants", 5461, 0, 0, 0, 32766, 0, 32766, 32766);
    year("5462 inhabitants are an income, not a loss", 5462, 0, 0, 0, 32772, 0, 32772, 32772);
    year("2048 stations cost 32768", 0, 2048, 0, 0, 0, 32768, -32768, -32768);
    year("the largest population is taxed in full", kPopulationTop, 0, 0, 0, 12884901882, 0,
         12884901882, 12884901882);
    year("last year's figure is shown, not added", 250, 3, -700, 0, 1500, 48, 1452, 1452);
    // There is room for 10 more below the top while 1452 comes in, so the sum must be held at the
    // limit instead of overflowing; the net figure is still reported in full.
    year("funds near the top hold there", 250, 3, 0, kMoneyTop - 10, 1500, 48, 1452, kMoneyTop);
    year("funds near the bottom hold there", 0, 2, 0, kMoneyBottom + 10, 0, 32, -32, kMoneyBottom);
}

void YearEndTest::aYearIsCreditedOnlyWhenItsReportOpens()
{
    QFETCH(bool, stillOpen);
    QFETCH(qint32, population);
    QFETCH(qint32, stations);
    QFETCH(qint64, lastYear);
    QFETCH(qint64, money);
    QFETCH(qint64, tax);
    QFETCH(qint64, funding);
    QFETCH(qint64, net);
    QFETCH(qint64, moneyAfter);

    GameState state;
    state.population = population;
    state.serviceCount = stations;
    state.lastYearIncome = lastYear;
    state.money = money;
    state.month = 12;
    RecordingEvents events;
    events.yearEndStillOpen = stillOpen;

    monthStep(state, events);

    // The event is raised in both cases, even with last year's report open; what differs is
    // whether any figures were shown.
    QCOMPARE(events.calls, (std::vector<std::string>{"year-end"}));
    QCOMPARE(state.year, 2006);
    QCOMPARE(state.month, 1);
    QCOMPARE(state.money.value(), qint64(moneyAfter));
    // Only the funds change as the report opens (and the calendar): "Continue Game" alone
    // records the net income.
    QCOMPARE(state.lastYearIncome, lastYear);
    QCOMPARE(state.population, population);
    QCOMPARE(state.serviceCount, stations);
    QCOMPARE(events.yearEndShown.has_value(), !stillOpen);
    // yearEndShown is empty in this case, and dereferencing an empty optional is undefined.
    if (stillOpen)
        return;
    const YearEndFigures& figures = *events.yearEndShown;
    QCOMPARE(figures.population, population);
    QCOMPARE(figures.taxIncome, tax);
    QCOMPARE(figures.stationFunding, funding);
    QCOMPARE(figures.lastYearIncome, lastYear);
    QCOMPARE(figures.netIncome, net);
}

void YearEndTest::emptyFundsCountAsZero()
{
    GameState state;
    state.serviceCount = 2;
    // A new state holds no funds, which is distinct from 0; the step must fill them in, or value()
    // below throws.
    QVERIFY(!state.money);
    QVERIFY(endTheYear(state));
    QCOMPARE(state.money.value(), qint64(-32));
}

void YearEndTest::continueGameRecordsTheNetIncomeOnce_data()
{
    QTest::addColumn<qint64>("net");
    QTest::newRow("an income") << qint64(1452);
    QTest::newRow("a loss") << qint64(-32);
    QTest::newRow("beyond 16 bits") << qint64(32772);
}

void YearEndTest::continueGameRecordsTheNetIncomeOnce()
{
    QFETCH(qint64, net);
    GameState state;
    state.money = 5000;
    state.lastYearIncome = 99;
    // recordNetIncome sets its second argument to 0, so it needs a variable, and one of exactly
    // std::int64_t: qint64 may be a different type of the same width.
    std::int64_t netIncome = net;

    recordNetIncome(state, netIncome);
    QCOMPARE(state.lastYearIncome, net);
    QCOMPARE(netIncome, qint64(0));
    QCOMPARE(state.money.value(), qint64(5000));
}

void YearEndTest::theNextReportShowsWhatTheLastOneRecorded()
{
    GameState state;
    state.money = 20000;
    state.population = 250;
    state.serviceCount = 3;

    const auto first = endTheYear(state);
    QVERIFY(first);
    QCOMPARE(first->lastYearIncome, qint64(0));
    std::int64_t netIncome = first->netIncome;
    recordNetIncome(state, netIncome);

    // With nobody left to tax, the second year costs 3 * 16 = 48; the funds go from 20000 to 21452
    // to 21404.
    state.population = 0;
    const auto second = endTheYear(state);
    QVERIFY(second);
    QCOMPARE(second->lastYearIncome, qint64(1452));
    QCOMPARE(second->netIncome, qint64(-48));
    QCOMPARE(state.money.value(), qint64(20000 + 1452 - 48));
}

QTEST_GUILESS_MAIN(YearEndTest)
#include "test_year_end.moc"
