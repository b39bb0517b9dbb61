/*
 * Opens the headlines window on a prepared state and a scripted random source, then checks its
 * shares, bars and labels and how it closes. The poll is taken while the window is constructed, so
 * state and random must be ready before that; showing and closing must not draw again.
 */
#include "reports/headlines_window.h"
#include "reports/poll_bar.h"
#include "tests/test_doubles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tessara;
using tessara::test::ScriptedRandom;

namespace {

QString shown(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a text that names it, so the comparison fails with that name instead
    // of reading through a null pointer.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

class HeadlinesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsThePollAndTheHeadlines_data();
    void openingShowsThePollAndTheHeadlines();
    void bothWaysOutJustClose_data();
    void bothWaysOutJustClose();
};

void HeadlinesWindowTest::openingShowsThePollAndTheHeadlines_data()
{
    QTest::addColumn<qint32>("year");
    QTest::addColumn<qint32>("population");
    QTest::addColumn<qint32>("stations");
    QTest::addColumn<double>("r");
    QTest::addColumn<float>("yes");
    QTest::addColumn<float>("no");
    QTest::addColumn<QList<int>>("bars"); // what Y and N show, in whole percents
    QTest::addColumn<QStringList>("headlines");

    QTest::newRow("June 2005, an empty city")
        << 2005 << 0 << 0 << 0.25 << 25.25f << 74.75f << QList<int>{25, 75}
        << QStringList{"Mayor needs to get act together", "Citizens aren't happy with Mayor",
                       "Citizens call for more Fire + Police DP's"};
    // 300 inhabitants in 2005 take the highest formula, so Yes is 85 + 0.75; the bars round 85.75
    // to 86 and 14.25 to 14.
    QTest::newRow("300 inhabitants get a headline")
        << 2005 << 300 << 3 << 0.75 << 85.75f << 14.25f << QList<int>{86, 14}
        << QStringList{"City is growing", "Citizens are happy with the Mayor",
                       "Police and Fire DP's doing a good job"};
    // Yes is 70 - 0.25. The bar rounds it to 70, but the headline goes by 69.75 and so stays below
    // the one for 70.
    QTest::newRow("2101 with 2000 inhabitants fills both bars")
        << 2101 << 2000 << 5 << 0.25 << 69.75f << 30.25f << QList<int>{70, 30}
        << QStringList{"City population on a high", "Mayor is doing a good job",
                       "Mayor on top of Emergency Services"};
}

void HeadlinesWindowTest::openingShowsThePollAndTheHeadlines()
{
    QFETCH(qint32, year);
    QFETCH(qint32, population);
    QFETCH(qint32, stations);
    QFETCH(double, r);
    QFETCH(float, yes);
    QFETCH(float, no);
    QFETCH(QList<int>, bars);
    QFETCH(QStringList, headlines);

    GameState state;
    state.year = year;
    state.population = population;
    state.serviceCount = stations;
    ScriptedRandom random{r};
    // Declared before the window so that it outlives it; the window is on the stack and takes
    // itself off its parent's children when it goes.
    QWidget main;
    const Form5 window(state, random, &main);

    QCOMPARE(window.yesShare(), yes);
    QCOMPARE(window.noShare(), no);
    const auto* yesBar = window.findChild<PollBar*>(QStringLiteral("Y"));
    const auto* noBar = window.findChild<PollBar*>(QStringLiteral("N"));
    QVERIFY(yesBar);
    QVERIFY(noBar);
    // The share property keeps the fraction that value() rounds away.
    QCOMPARE(yesBar->property("share").toFloat(), yes);
    QCOMPARE((QList<int>{yesBar->value(), noBar->value()}), bars);
    QCOMPARE((QStringList{shown(window, "H1"), shown(window, "H2"), shown(window, "H3")}),
             headlines);
    QCOMPARE(random.draws, 1);
    QCOMPARE(random.reseeds, 0);
}

void HeadlinesWindowTest::bothWaysOutJustClose_data()
{
    QTest::addColumn<bool>("continueGame");
    QTest::newRow("Continue Game") << true;
    QTest::newRow("the close box") << false;
}

void HeadlinesWindowTest::bothWaysOutJustClose()
{
    QFETCH(bool, continueGame);
    const GameState state;
    ScriptedRandom random{0.5};
    QWidget main;
    // Owned by main if the test stops early; the QPointer turns null once the window is deleted.
    QPointer<Form5> window = new Form5(state, random, &main);
    window->show();

    if (continueGame)
        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    else
        QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // Closing leaves the deletion as a posted event, and no event loop runs here to deliver it, so
    // it is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // Closing polls no one again.
    QCOMPARE(random.draws, 1);
}

QTEST_MAIN(HeadlinesWindowTest)
#include "test_headlines_window.moc"
