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
    state.month = 12;
    RecordingEvents events;
    monthStep(state, events);
    return events.yearEndShown;
}
} // namespace

class YearEndTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsTheYearAndCreditsItsNetIncome_data();
    void openingShowsTheYearAndCreditsItsNetIncome();
    void emptyFundsCountAsZero();
    void continueGameRecordsTheNetIncomeOnce_data();
    void continueGameRecordsTheNetIncomeOnce();
    void theNextReportShowsWhatTheLastOneRecorded();
};

void YearEndTest::openingShowsTheYearAndCreditsItsNetIncome_data()
{
    QTest::addColumn<qint32>("population");
    QTest::addColumn<qint32>("stations");
    QTest::addColumn<qint64>("lastYear");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("funding");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<qint64>("moneyAfter");

    QTest::newRow("250 inhabitants and 3 stations")
        << 250 << 3 << qint64(0) << qint64(20000) << qint64(1500) << qint64(48) << qint64(1452)
        << qint64(21452);
    QTest::newRow("an empty city pays for its 2 stations")
        << 0 << 2 << qint64(0) << qint64(100) << qint64(0) << qint64(32) << qint64(-32)
        << qint64(68);
    QTest::newRow("a loss can take the funds below 0")
        << 0 << 2 << qint64(0) << qint64(10) << qint64(0) << qint64(32) << qint64(-32)
        << qint64(-22);
    QTest::newRow("5461 inhabitants") << 5461 << 0 << qint64(0) << qint64(0) << qint64(32766)
                                      << qint64(0) << qint64(32766) << qint64(32766);
    QTest::newRow("5462 inhabitants are an income, not a loss")
        << 5462 << 0 << qint64(0) << qint64(0) << qint64(32772) << qint64(0) << qint64(32772)
        << qint64(32772);
    QTest::newRow("2048 stations cost 32768") << 0 << 2048 << qint64(0) << qint64(0) << qint64(0)
                                              << qint64(32768) << qint64(-32768) << qint64(-32768);
    QTest::newRow("the largest population is taxed in full")
        << kPopulationTop << 0 << qint64(0) << qint64(0) << qint64(12884901882) << qint64(0)
        << qint64(12884901882) << qint64(12884901882);
    QTest::newRow("last year's figure is shown, not added")
        << 250 << 3 << qint64(-700) << qint64(0) << qint64(1500) << qint64(48) << qint64(1452)
        << qint64(1452);
    QTest::newRow("funds near the top hold there")
        << 250 << 3 << qint64(0) << kMoneyTop - 10 << qint64(1500) << qint64(48) << qint64(1452)
        << kMoneyTop;
    QTest::newRow("funds near the bottom hold there")
        << 0 << 2 << qint64(0) << kMoneyBottom + 10 << qint64(0) << qint64(32) << qint64(-32)
        << kMoneyBottom;
}

void YearEndTest::openingShowsTheYearAndCreditsItsNetIncome()
{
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

    const auto shown = endTheYear(state);
    QVERIFY(shown);
    const YearEndFigures& figures = *shown;
    QCOMPARE(figures.population, population);
    QCOMPARE(figures.taxIncome, tax);
    QCOMPARE(figures.stationFunding, funding);
    QCOMPARE(figures.lastYearIncome, lastYear);
    QCOMPARE(figures.netIncome, net);
    QCOMPARE(state.money.value(), qint64(moneyAfter));
    // Only the funds change as the report opens (and the calendar).
    QCOMPARE(state.lastYearIncome, lastYear);
    QCOMPARE(state.population, population);
    QCOMPARE(state.serviceCount, stations);
}

void YearEndTest::emptyFundsCountAsZero()
{
    GameState state;
    state.serviceCount = 2;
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

    state.population = 0;
    const auto second = endTheYear(state);
    QVERIFY(second);
    QCOMPARE(second->lastYearIncome, qint64(1452));
    QCOMPARE(second->netIncome, qint64(-48));
    QCOMPARE(state.money.value(), qint64(20000 + 1452 - 48));
}

QTEST_GUILESS_MAIN(YearEndTest)
#include "test_year_end.moc"
