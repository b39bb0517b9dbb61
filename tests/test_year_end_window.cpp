/*
 * Checks Form4 without a month step. One test reads its labels and makes sure that opening it
 * leaves the state as it was. The other closes it in two ways, by Continue Game and by the close
 * box, and expects last year's income to be recorded in the first case alone. That test then lets
 * the window's deferred deletion run and opens the next report over the same state.
 */
#include "reports/year_end_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tessara;

namespace {

// A missing label comes back as a text that names it, so a failed comparison tells which one it
// was and no null pointer is read.
QString shown(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Runs the deletion that closing a report schedules.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class YearEndWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheFiguresItIsGivenAndCreditsNothing_data();
    void showsTheFiguresItIsGivenAndCreditsNothing();
    void onlyContinueGameRecordsTheIncome_data();
    void onlyContinueGameRecordsTheIncome();
};

void YearEndWindowTest::showsTheFiguresItIsGivenAndCreditsNothing_data()
{
    QTest::addColumn<qint32>("population");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("funding");
    QTest::addColumn<qint64>("lastYear");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<QStringList>("labels"); // Pop, I, PFF, LI, TI

    QTest::newRow("the first report: 250 inhabitants, 3 stations")
        << 250 << qint64(1500) << qint64(48) << qint64(0) << qint64(1452)
        << QStringList{"250", "1500", "48", "0", "1452"};
    QTest::newRow("an empty city with 2 stations")
        << 0 << qint64(0) << qint64(32) << qint64(1452) << qint64(-32)
        << QStringList{"0", "0", "32", "1452", "-32"};
    QTest::newRow("5461 inhabitants")
        << 5461 << qint64(32766) << qint64(0) << qint64(-32) << qint64(32766)
        << QStringList{"5461", "32766", "0", "-32", "32766"};
    QTest::newRow("5462 inhabitants, beyond 16 bits")
        << 5462 << qint64(32772) << qint64(0) << qint64(32766) << qint64(32772)
        << QStringList{"5462", "32772", "0", "32766", "32772"};
    // The figures of 2147483647 inhabitants and as many stations: 2147483647 * 6, 2147483647 * 16
    // and their difference. Last year's income, one above the 64-bit minimum, must show in full as
    // well.
    QTest::newRow("the largest figures") << 2147483647 << qint64(12884901882) << qint64(34359738352)
                                         << qint64(-9223372036854775807) << qint64(-21474836470)
                                         << QStringList{"2147483647", "12884901882", "34359738352",
                                                        "-9223372036854775807", "-21474836470"};
}

void YearEndWindowTest::showsTheFiguresItIsGivenAndCreditsNothing()
{
    QFETCH(qint32, population);
    QFETCH(qint64, tax);
    QFETCH(qint64, funding);
    QFETCH(qint64, lastYear);
    QFETCH(qint64, net);
    QFETCH(QStringList, labels);

    GameState state;
    state.money = 20000;
    // No row has 5 as its lastYear, so an LI read from the state instead of the figures would
    // fail.
    state.lastYearIncome = 5;
    QWidget main;
    // The figures are filled by position, and the last four are all qint64, so a swapped pair
    // would still compile.
    const Form4 report({population, tax, funding, lastYear, net}, state, &main);

    const QStringList actual{shown(report, "Pop"), shown(report, "I"), shown(report, "PFF"),
                             shown(report, "LI"), shown(report, "TI")};
    QCOMPARE(actual, labels);
    QCOMPARE(report.netIncome(), net);
    // The month step credited the year as it opened the report; the window changes nothing.
    QCOMPARE(state.money.value(), qint64(20000));
    QCOMPARE(state.lastYearIncome, qint64(5));
}

void YearEndWindowTest::onlyContinueGameRecordsTheIncome_data()
{
    QTest::addColumn<bool>("continueGame");
    QTest::addColumn<qint64>("lastYearAfter");
    QTest::newRow("Continue Game records TI") << true << qint64(32772);
    QTest::newRow("the close box records nothing") << false << qint64(-500);
}

void YearEndWindowTest::onlyContinueGameRecordsTheIncome()
{
    QFETCH(bool, continueGame);
    QFETCH(qint64, lastYearAfter);

    GameState state;
    state.money = 100;
    // 5462 * 6 = 32772 with no stations to pay, the figure Continue Game must record over -500.
    state.population = 5462;
    state.lastYearIncome = -500;
    QWidget main;
    // The report frees itself after closing; a QPointer turns null then, where a plain pointer
    // would dangle and could not be tested.
    QPointer<Form4> report = new Form4(yearEndFigures(state), state, &main);
    report->show();

    if (continueGame)
        report->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    else
        QVERIFY(report->close());
    QVERIFY(!report->isVisible());
    QCOMPARE(state.lastYearIncome, lastYearAfter);
    // Closing merely schedules the deletion, and no event loop runs here to carry it out.
    runDeferredDeletes();
    QVERIFY(report.isNull());
    // Closing credits nothing.
    QCOMPARE(state.money.value(), qint64(100));

    // The next year's report shows what this one recorded.
    const Form4 next(yearEndFigures(state), state, &main);
    // LI is 32772 after Continue Game and still -500 after the close box.
    QCOMPARE(shown(next, "LI"), QString::number(lastYearAfter));
}

QTEST_MAIN(YearEndWindowTest)
#include "test_year_end_window.moc"
