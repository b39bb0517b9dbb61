#include "reports/year_end_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tessara;

namespace {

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
    void openingShowsTheFiguresAndCreditsThem_data();
    void openingShowsTheFiguresAndCreditsThem();
    void onlyContinueGameRecordsTheIncome_data();
    void onlyContinueGameRecordsTheIncome();
};

void YearEndWindowTest::openingShowsTheFiguresAndCreditsThem_data()
{
    QTest::addColumn<qint32>("population");
    QTest::addColumn<qint32>("stations");
    QTest::addColumn<qint64>("lastYear");
    QTest::addColumn<QStringList>("labels"); // Pop, I, PFF, LI, TI
    QTest::addColumn<qint64>("moneyAfter");  // from 20000

    QTest::newRow("the first report: 250 inhabitants, 3 stations")
        << 250 << 3 << qint64(0) << QStringList{"250", "1500", "48", "0", "1452"} << qint64(21452);
    QTest::newRow("an empty city with 2 stations")
        << 0 << 2 << qint64(1452) << QStringList{"0", "0", "32", "1452", "-32"} << qint64(19968);
    QTest::newRow("5461 inhabitants")
        << 5461 << 0 << qint64(-32) << QStringList{"5461", "32766", "0", "-32", "32766"}
        << qint64(52766);
    QTest::newRow("5462 inhabitants, credited exactly")
        << 5462 << 0 << qint64(32766) << QStringList{"5462", "32772", "0", "32766", "32772"}
        << qint64(52772);
}

void YearEndWindowTest::openingShowsTheFiguresAndCreditsThem()
{
    QFETCH(qint32, population);
    QFETCH(qint32, stations);
    QFETCH(qint64, lastYear);
    QFETCH(QStringList, labels);
    QFETCH(qint64, moneyAfter);

    GameState state;
    state.money = 20000;
    state.population = population;
    state.serviceCount = stations;
    state.lastYearIncome = lastYear;
    QWidget main;
    const Form4 report(state, &main);

    const QStringList actual{shown(report, "Pop"), shown(report, "I"), shown(report, "PFF"),
                             shown(report, "LI"), shown(report, "TI")};
    QCOMPARE(actual, labels);
    QCOMPARE(state.money.value(), moneyAfter);
    QCOMPARE(state.lastYearIncome, lastYear);
    QCOMPARE(QString::number(report.netIncome()), labels.last());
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
    state.population = 5462;
    state.lastYearIncome = -500;
    QWidget main;
    QPointer<Form4> report = new Form4(state, &main);
    report->show();
    QCOMPARE(state.money.value(), qint64(100 + 32772));

    if (continueGame)
        report->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    else
        QVERIFY(report->close());
    QVERIFY(!report->isVisible());
    QCOMPARE(state.lastYearIncome, lastYearAfter);
    runDeferredDeletes();
    QVERIFY(report.isNull());
    // Closing never credits a second time.
    QCOMPARE(state.money.value(), qint64(100 + 32772));

    // The next year's report shows what this one recorded.
    const Form4 next(state, &main);
    QCOMPARE(shown(next, "LI"), QString::number(lastYearAfter));
}

QTEST_MAIN(YearEndWindowTest)
#include "test_year_end_window.moc"
