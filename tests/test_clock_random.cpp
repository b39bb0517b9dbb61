#include "app/clock_random.h"

#include <QString>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>

using tessara::ClockRandom;
using tessara::RandomSource;

namespace {

std::array<double, 4> drawsOf(RandomSource& random)
{
    return {random.next(), random.next(), random.next(), random.next()};
}

// The clock that seeds the generator.
using SeedClock = std::chrono::high_resolution_clock;

// Waits until the seeding clock reads later than `after`, so that a seed read from now on
// differs from any read up to `after`. It ticks in nanoseconds; the limit, on a steady
// clock, is one only a stopped clock reaches. False if the clock never got there.
[[nodiscard]] bool waitForTheClockToPass(SeedClock::time_point after)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (SeedClock::now() <= after)
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
    return true;
}

} // namespace

class ClockRandomTest : public QObject {
    Q_OBJECT
private slots:
    void everyDrawLiesInZeroToOneAndSpreadsOverIt();
    void reseedingStartsTheSequenceAfresh();
    void reseedsAtTwoMomentsGiveTwoSequences();
};

void ClockRandomTest::everyDrawLiesInZeroToOneAndSpreadsOverIt()
{
    ClockRandom random;
    double lowest = 1.0;
    double highest = 0.0;
    for (int draw = 0; draw < 20000; ++draw) {
        // The game reseeds before most of its draws; the range holds either way.
        if (draw % 2 == 0)
            random.reseed();
        const double r = random.next();
        if (!(r >= 0.0 && r < 1.0))
            QFAIL(qPrintable(QStringLiteral("draw %1 is %2").arg(draw).arg(r, 0, 'g', 17)));
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // 20000 uniform draws all above 0.01, or all below 0.99, would come once in e^200 runs.
    QVERIFY2(lowest < 0.01, qPrintable(QString::number(lowest)));
    QVERIFY2(highest > 0.99, qPrintable(QString::number(highest)));
}

void ClockRandomTest::reseedingStartsTheSequenceAfresh()
{
    ClockRandom random;
    ClockRandom notReseeded = random; // the same engine, at the same place in its sequence
    QVERIFY(waitForTheClockToPass(SeedClock::now())); // past the seed it was made with
    random.reseed();
    QVERIFY(drawsOf(random) != drawsOf(notReseeded));
}

void ClockRandomTest::reseedsAtTwoMomentsGiveTwoSequences()
{
    ClockRandom first;
    ClockRandom second;
    first.reseed();
    QVERIFY(waitForTheClockToPass(SeedClock::now()));
    second.reseed();
    QVERIFY(drawsOf(first) != drawsOf(second));
}

QTEST_GUILESS_MAIN(ClockRandomTest)
#include "test_clock_random.moc"
