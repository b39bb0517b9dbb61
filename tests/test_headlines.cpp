/*
 * Checks the June poll and the two headlines beside it against tables of limits. A year picks a
 * band, the population picks one of four formulas in that band, and the formula turns one random
 * draw r into the Yes share, with No as the rest to 100; the share then picks the poll's headline.
 * kQuarterPolls holds the expected results for r = 0.25 and kPollBands the limits, and the data
 * function crosses the two to build its edge rows. The random source is scripted, so the shares
 * are known in advance.
 */
#include "reports/headlines.h"
#include "tests/test_doubles.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tessara;
using tessara::test::ScriptedRandom;

namespace {

const char* const kUnhappy = "Citizens aren't happy with Mayor";
const char* const kFiftyFifty = "Citizens are 50/50 with Mayor";
// None of the four formulas reaches this one: for r from 0 to 1 they stay within 25 to 26, 33 to
// 34, 69 to 70 and 85 to 86, while it needs more than 50 and at most 66. It is tested through
// pollHeadline directly.
const char* const kAlright = "Citizens say Mayor is doing alright";
const char* const kGoodJob = "Mayor is doing a good job";
const char* const kHappy = "Citizens are happy with the Mayor";

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// The four Yes formulas, from the least popular to the most, and what each gives with
// r = 0.25, which every formula turns into shares a float holds exactly.
enum Formula { TwentyFivePlusR, ThirtyThreePlusR, SeventyMinusR, EightyFivePlusR };
struct QuarterPoll {
    const char* formula;
    float yes;
    float no;
    const char* headline;
};
// Rows follow the order of Formula, whose values serve as the index. Yes and No add up to 100, as
// in 25.25 and 74.75.
const QuarterPoll kQuarterPolls[] = {
    {"25 + r", 25.25f, 74.75f, kUnhappy},
    {"33 + r", 33.25f, 66.75f, kFiftyFifty},
    {"70 - r", 69.75f, 30.25f, kGoodJob},
    {"85 + r", 85.25f, 14.75f, kHappy},
};

// Each band of years and, for each of the first three formulas, the highest population
// that still polls with it; one more inhabitant takes the next formula.
struct PollBand {
    const char* years;
    qint32 firstYear;
    qint32 lastYear;
    qint32 highest[3];
};
// The bands join without gap or overlap, each starting in the year after the previous one ends,
// and the outer two reach the ends of qint32. The limits read the same way: up to 2008, at most 20
// inhabitants give 25 + r, 21 to 40 give 33 + r, 41 to 99 give 70 - r, and 100 or more give 85 +
// r.
const PollBand kPollBands[] = {
    {"up to 2008", std::numeric_limits<qint32>::min(), 2008, {20, 40, 99}},
    {"2009-2012", 2009, 2012, {40, 65, 119}},
    {"2013-2015", 2013, 2015, {80, 120, 169}},
    {"2016-2018", 2016, 2018, {120, 140, 199}},
    {"2019-2022", 2019, 2022, {140, 160, 219}},
    {"2023-2029", 2023, 2029, {240, 260, 319}},
    {"2030-2042", 2030, 2042, {340, 360, 419}},
    {"2043-2052", 2043, 2052, {340, 360, 549}},
    {"2053-2070", 2053, 2070, {740, 760, 819}},
    {"2071-2085", 2071, 2085, {840, 860, 1219}},
    {"2086-2100", 2086, 2100, {1140, 1160, 1319}},
    {"2101 and later", 2101, std::numeric_limits<qint32>::max(), {1340, 1660, 3319}},
};

// One float step up, as long as the value is under 1000; above(30.0f) is about 30.000002.
float above(float value) { return std::nextafter(value, 1000.0f); }
float below(float value) { return std::nextafter(value, 0.0f); }

} // namespace

class HeadlinesTest : public QObject {
    Q_OBJECT
private slots:
    void pollTakesTheBandOfTheYearAndPopulation_data();
    void pollTakesTheBandOfTheYearAndPopulation();
    void pollHeadlineComparesInSinglePrecision_data();
    void pollHeadlineComparesInSinglePrecision();
    void populationHeadline_data();
    void populationHeadline();
    void servicesHeadline_data();
    void servicesHeadline();
};

void HeadlinesTest::pollTakesTheBandOfTheYearAndPopulation_data()
{
    QTest::addColumn<qint32>("year");
    QTest::addColumn<qint32>("population");
    QTest::addColumn<double>("r");
    QTest::addColumn<float>("yes");
    QTest::addColumn<float>("no");
    QTest::addColumn<QString>("headline");

    // r is fixed at 0.25 here, so a row needs just its year, its population and the formula
    // expected for them.
    const auto band = [](const char* name, qint32 year, qint32 population, Formula formula) {
        const QuarterPoll& poll = kQuarterPolls[formula];
        QTest::newRow(name) << year << population << 0.25 << poll.yes << poll.no
                            << QString::fromLatin1(poll.headline);
    };
    band("2005, nobody: 25 + r", 2005, 0, TwentyFivePlusR);
    band("2005, 20: 25 + r", 2005, 20, TwentyFivePlusR);
    band("2005, 21: 33 + r", 2005, 21, ThirtyThreePlusR);
    band("2005, 99: 70 - r", 2005, 99, SeventyMinusR);
    band("2005, 100: 85 + r", 2005, 100, EightyFivePlusR);
    band("1990 polls as 2008, 21: 33 + r", 1990, 21, ThirtyThreePlusR);
    band("2008, 40: 33 + r", 2008, 40, ThirtyThreePlusR);
    // The same 40 inhabitants as a year earlier, but the limit of the first formula has risen from
    // 20 to 40.
    band("2009, 40: 25 + r", 2009, 40, TwentyFivePlusR);
    band("2012, 65: 33 + r", 2012, 65, ThirtyThreePlusR);
    band("2013, 65: 25 + r", 2013, 65, TwentyFivePlusR);
    band("2042, 549: 85 + r", 2042, 549, EightyFivePlusR);
    band("2043, 549: 70 - r", 2043, 549, SeventyMinusR);
    band("2100, 1320: 85 + r", 2100, 1320, EightyFivePlusR);
    band("2101, 1320: 25 + r", 2101, 1320, TwentyFivePlusR);
    band("2101, 1341: 33 + r", 2101, 1341, ThirtyThreePlusR);
    band("2101, 1660: 33 + r", 2101, 1660, ThirtyThreePlusR);
    band("2101, 1661: 70 - r", 2101, 1661, SeventyMinusR);
    band("2101, 1983: 70 - r", 2101, 1983, SeventyMinusR);
    band("2101, 1984 has a share: 70 - r", 2101, 1984, SeventyMinusR);
    band("2101, 2182 has a share: 70 - r", 2101, 2182, SeventyMinusR);
    band("2101, 3319: 70 - r", 2101, 3319, SeventyMinusR);
    band("2101, 3320: 85 + r", 2101, 3320, EightyFivePlusR);
    band("2500 polls as 2101, 2000: 70 - r", 2500, 2000, SeventyMinusR);
    band("a negative population: 25 + r", 2005, -5, TwentyFivePlusR);

    // Both edges of every band, in years and in population: in its first and its last year,
    // each highest population of a formula and one more.
    for (const PollBand& poll : kPollBands) {
        for (const qint32 year : {poll.firstYear, poll.lastYear}) {
            // Stops before the last formula, which has no entry in highest and no formula after
            // it.
            for (int formula = TwentyFivePlusR; formula < EightyFivePlusR; ++formula) {
                for (const int past : {0, 1}) {
                    const qint32 population = poll.highest[formula] + past;
                    // One inhabitant past the limit moves one row on: up to 2008, 20 + 1 takes row
                    // 1, with 33.25 and 66.75.
                    const QuarterPoll& shares = kQuarterPolls[formula + past];
                    QTest::addRow("%s in %d, %d: %s", poll.years, year, population, shares.formula)
                        << year << population << 0.25 << shares.yes << shares.no
                        << QString::fromLatin1(shares.headline);
                }
            }
        }
    }

    // The sums are formed exactly, then rounded once to a float.
    QTest::newRow("r = 0 gives 25 and 75")
        << 2005 << 0 << 0.0 << 25.0f << 75.0f << QString::fromLatin1(kUnhappy);
    QTest::newRow("25 + 0.1 is the float 25.1, the rest 74.9")
        << 2005 << 0 << 0.1 << 25.1f << 74.9f << QString::fromLatin1(kUnhappy);
    // Floats just below 86 lie about 0.0000076 apart, so 86 less 1e-12 has no float of its own;
    // the rest, 14 plus 1e-12, likewise becomes 14.
    QTest::newRow("85 + r just below 1 rounds up to 86")
        << 2005 << 100 << 1.0 - 1e-12 << 86.0f << 14.0f << QString::fromLatin1(kHappy);
    // The headline is chosen from the rounded share: 70 - 1e-9 as a double is under 70, yet the
    // row expects the headline for 70 and above.
    QTest::newRow("70 - tiny r rounds to exactly 70")
        << 2005 << 99 << 1e-9 << 70.0f << 30.0f << QString::fromLatin1(kHappy);
    // 70 less one step of a float there, and 30 and four steps of a float there.
    QTest::newRow("70 - r just below 70 in float")
        << 2005 << 99 << 1e-5 << 69.99999237060546875f << 30.00000762939453125f
        << QString::fromLatin1(kGoodJob);
}

void HeadlinesTest::pollTakesTheBandOfTheYearAndPopulation()
{
    QFETCH(qint32, year);
    QFETCH(qint32, population);
    QFETCH(double, r);
    QFETCH(float, yes);
    QFETCH(float, no);
    QFETCH(QString, headline);

    GameState state;
    state.year = year;
    state.population = population;
    // One draw is expected; 0.75 is left over, and draws would show it being taken.
    ScriptedRandom random{r, 0.75};

    const JuneHeadlines headlines = juneHeadlines(state, random);
    QCOMPARE(headlines.yes, yes);
    QCOMPARE(headlines.no, no);
    // QCOMPARE grants floats a small relative tolerance, so it is the headline that tells 70 from
    // the float just below it.
    QCOMPARE(text(headlines.poll), headline);
    QCOMPARE(random.draws, 1);
    QCOMPARE(random.reseeds, 0);
}

void HeadlinesTest::pollHeadlineComparesInSinglePrecision_data()
{
    QTest::addColumn<float>("yes");
    QTest::addColumn<QString>("headline");
    QTest::newRow("0") << 0.0f << kUnhappy;
    // 30, 50 and 66 still belong to the lower headline, while 70 already belongs to the upper one.
    QTest::newRow("exactly 30") << 30.0f << kUnhappy;
    QTest::newRow("just above 30") << above(30.0f) << kFiftyFifty;
    QTest::newRow("exactly 50") << 50.0f << kFiftyFifty;
    QTest::newRow("just above 50") << above(50.0f) << kAlright;
    QTest::newRow("exactly 66") << 66.0f << kAlright;
    QTest::newRow("just above 66") << above(66.0f) << kGoodJob;
    QTest::newRow("just below 70") << below(70.0f) << kGoodJob;
    QTest::newRow("exactly 70") << 70.0f << kHappy;
    QTest::newRow("100") << 100.0f << kHappy;
}

void HeadlinesTest::pollHeadlineComparesInSinglePrecision()
{
    QFETCH(float, yes);
    QFETCH(QString, headline);
    QCOMPARE(text(pollHeadline(yes)), headline);
}

void HeadlinesTest::populationHeadline_data()
{
    QTest::addColumn<qint32>("population");
    QTest::addColumn<QString>("headline");
    // The headline changes at 1, 100, 500 and 1000, and the rows stand on both sides of each step.
    QTest::newRow("-1 reads as nobody") << -1 << "Mayor needs to get act together";
    QTest::newRow("0") << 0 << "Mayor needs to get act together";
    QTest::newRow("1") << 1 << "City must grow faster";
    QTest::newRow("99") << 99 << "City must grow faster";
    QTest::newRow("100") << 100 << "City is growing";
    QTest::newRow("499") << 499 << "City is growing";
    QTest::newRow("500") << 500 << "City growing steadily";
    QTest::newRow("999") << 999 << "City growing steadily";
    QTest::newRow("1000") << 1000 << "City population on a high";
    QTest::newRow("the largest") << std::numeric_limits<qint32>::max()
                                 << "City population on a high";
}

void HeadlinesTest::populationHeadline()
{
    QFETCH(qint32, population);
    QFETCH(QString, headline);
    // Qualified because the test method of the same name hides the free function inside this
    // class.
    QCOMPARE(text(tessara::populationHeadline(population)), headline);
}

void HeadlinesTest::servicesHeadline_data()
{
    QTest::addColumn<qint32>("stations");
    QTest::addColumn<QString>("headline");
    // The limits lie between 2 and 3 and between 4 and 5.
    QTest::newRow("0") << 0 << "Citizens call for more Fire + Police DP's";
    QTest::newRow("2") << 2 << "Citizens call for more Fire + Police DP's";
    QTest::newRow("3") << 3 << "Police and Fire DP's doing a good job";
    QTest::newRow("4") << 4 << "Police and Fire DP's doing a good job";
    QTest::newRow("5") << 5 << "Mayor on top of Emergency Services";
    QTest::newRow("the largest") << std::numeric_limits<qint32>::max()
                                 << "Mayor on top of Emergency Services";
}

void HeadlinesTest::servicesHeadline()
{
    QFETCH(qint32, stations);
    QFETCH(QString, headline);
    QCOMPARE(text(tessara::servicesHeadline(stations)), headline);
}

QTEST_GUILESS_MAIN(HeadlinesTest)
#include "test_headlines.moc"
