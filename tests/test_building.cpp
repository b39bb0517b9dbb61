/*
 * Checks what a pointer press, a pointer move, a population loss and a price label do, without
 * opening a window. A test builds a fresh GameState, calls the rule function and compares the
 * state left behind, along with the recorded calls where events are involved; where a test has
 * rows, its body runs once for each. Scripted draws make the random gains and losses exact, and
 * the order of the recorded calls counts. Positions are in units of 13 to a cell on a grid of 40
 * columns by 34 rows, so 100 across and 60 down is column 7, row 4.
 */
#include "map/building.h"
#include "map/tile_catalogue.h"
#include "tests/test_doubles.h"

#include <QTest>

using namespace tessara;
using tessara::test::RecordingEvents;
using tessara::test::ScriptedRandom;

// Lets addColumn and QFETCH carry the list of recorded calls, the type that Calls names below. The
// macro specializes a Qt template, so it stays outside any namespace.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Gives money a value because GameState holds it as an optional and the tests dereference it.
// Apart from the month name the other fields keep their defaults, and the tests lean on population
// and station count starting at 0.
GameState fundedGame(std::int64_t money = 20000)
{
    GameState state;
    state.money = money;
    state.monthName = "January";
    return state;
}

using Calls = std::vector<std::string>;

} // namespace

class BuildingTest : public QObject {
    Q_OBJECT
private slots:
    void pressChargesAndAppliesTheTile_data();
    void pressChargesAndAppliesTheTile();
    void housingGainRoundsHalfToEven_data();
    void housingGainRoundsHalfToEven();
    void twoPurchasesOnOneCellChargeTwiceAndGainTwice();
    void replacingATileNeverTakesBackItsEffect();
    void pressOffTheGridTouchesNothing_data();
    void pressOffTheGridTouchesNothing();
    void serviceDemandByYearAndStations_data();
    void serviceDemandByYearAndStations();
    void moveNamesTheTileUnderThePointer_data();
    void moveNamesTheTileUnderThePointer();
    void moveOffTheGridStillWarnsButNamesNothing();
    void populationLossKeepsAFloor_data();
    void populationLossKeepsAFloor();
    void pricesAreWrittenInGroupsOfThreeDigits_data();
    void pricesAreWrittenInGroupsOfThreeDigits();
};

void BuildingTest::pressChargesAndAppliesTheTile_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<qint64>("moneyAfter");
    QTest::addColumn<int>("cellAfter");
    QTest::addColumn<int>("populationAfter");
    QTest::addColumn<int>("stationsAfter");
    QTest::addColumn<Calls>("calls");
    // These are exact sequences: a purchase shows the new population before the sound, and the
    // redraw comes last.
    const Calls built{"beep", "redraw"};
    const Calls housed{"population", "beep", "redraw"};
    const Calls refused{"status"};
    // The random draw is 0.5 throughout: a housing gain of 10.
    QTest::newRow("park") << 1 << 20000LL << 19950LL << 1 << 0 << 0 << built;
    QTest::newRow("road") << 7 << 20000LL << 19950LL << 7 << 0 << 0 << built;
    QTest::newRow("residential") << 8 << 20000LL << 19000LL << 8 << 10 << 0 << housed;
    QTest::newRow("residential, other") << 9 << 20000LL << 19000LL << 9 << 10 << 0 << housed;
    QTest::newRow("police") << 10 << 20000LL << 18500LL << 10 << 0 << 1 << built;
    QTest::newRow("fire") << 11 << 20000LL << 18500LL << 11 << 0 << 1 << built;
    QTest::newRow("corporate") << 17 << 20000LL << 18500LL << 17 << 0 << 0 << built;
    QTest::newRow("funds equal to the price") << 10 << 1500LL << 0LL << 10 << 0 << 1 << built;
    QTest::newRow("a dollar short") << 10 << 1499LL << 1499LL << 4 << 0 << 0 << refused;
    QTest::newRow("housing short keeps the people")
        << 8 << 999LL << 999LL << 4 << 0 << 0 << refused;
    // Tile 0 is a purchase at price 0: it replaces the road piece, sounds and redraws. Clearing
    // with -96 is still refused, because the funds are below even that price.
    QTest::newRow("nothing chosen clears for free")
        << 0 << 20000LL << 20000LL << 0 << 0 << 0 << built;
    QTest::newRow("negative funds refuse a park") << 1 << -1LL << -1LL << 4 << 0 << 0 << refused;
    QTest::newRow("negative funds refuse clearing")
        << 0 << -96LL << -96LL << 4 << 0 << 0 << refused;
}

void BuildingTest::pressChargesAndAppliesTheTile()
{
    QFETCH(int, tile);
    QFETCH(qint64, money);
    QFETCH(qint64, moneyAfter);
    QFETCH(int, cellAfter);
    QFETCH(int, populationAfter);
    QFETCH(int, stationsAfter);
    QFETCH(Calls, calls);

    GameState state = fundedGame(money);
    state.cityMap[cellIndex(7, 4)] = 4; // a road piece already stands there
    state.selectedTile = TileCode(tile);
    ScriptedRandom random{0.5};
    RecordingEvents events;
    // Any button builds: the press carries only the position.
    pressOnMap(state, 100.0f, 60.0f, random, events);

    QCOMPARE(state.cursorCol, 7);
    QCOMPARE(state.cursorRow, std::int16_t(4));
    QCOMPARE(*state.money, moneyAfter);
    QCOMPARE(state.cityMap[cellIndex(7, 4)], TileCode(cellAfter));
    QCOMPARE(state.population, populationAfter);
    QCOMPARE(state.serviceCount, stationsAfter);
    QCOMPARE(events.calls, calls);
    if (calls == Calls{"status"})
        QCOMPARE(QString::fromStdString(events.status), QString("You do not have enough funding!"));
    // Only housing draws, and it reseeds just before.
    const bool housing = tile == 8 || tile == 9;
    // A refused purchase draws as well: housing with 999 in hand expects one reseed and one draw,
    // yet no gain. Skipping the draw when funds are short would fail that row.
    QCOMPARE(random.reseeds, housing ? 1 : 0);
    QCOMPARE(random.draws, housing ? 1 : 0);
}

// The gain is the draw times 20, rounded to the nearest whole number, with an exact half going to
// the even neighbour. A draw of 0.125 gives 2.5 and so 2, where rounding halves up would give 3.
// The gain runs from 0 to 20 inclusive.
void BuildingTest::housingGainRoundsHalfToEven_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("gain");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("just under a half") << 0.0249 << 0;
    QTest::newRow("0.5 rounds to even 0") << 0.025 << 0;
    QTest::newRow("1.5 rounds to even 2") << 0.075 << 2;
    QTest::newRow("2.5 rounds to even 2") << 0.125 << 2;
    QTest::newRow("19.5 rounds to even 20") << 0.975 << 20;
    QTest::newRow("the top of [0, 1)") << 0.9999999 << 20;
}

void BuildingTest::housingGainRoundsHalfToEven()
{
    QFETCH(double, draw);
    QFETCH(int, gain);
    GameState state = fundedGame();
    state.selectedTile = 9;
    ScriptedRandom random{draw};
    RecordingEvents events;
    pressOnMap(state, 0.0f, 0.0f, random, events);
    QCOMPARE(state.population, gain);
}

void BuildingTest::twoPurchasesOnOneCellChargeTwiceAndGainTwice()
{
    GameState state = fundedGame();
    state.selectedTile = 8;
    // Both positions fall in column 1, row 1, as 20 / 13 and 25.9 / 13 lie between 1 and 2. The
    // draws are used in order, 0.3 giving 6 people and 0.8 giving 16.
    ScriptedRandom random{0.3, 0.8};
    RecordingEvents events;
    pressOnMap(state, 20.0f, 20.0f, random, events);
    pressOnMap(state, 25.9f, 25.9f, random, events);
    QCOMPARE(*state.money, 18000);
    QCOMPARE(state.population, 6 + 16);
    QCOMPARE(state.cityMap[cellIndex(1, 1)], TileCode(8));
}

void BuildingTest::replacingATileNeverTakesBackItsEffect()
{
    GameState state = fundedGame();
    ScriptedRandom random{0.5};
    RecordingEvents events;
    // Tile 8 takes the single scripted draw and adds 10 people; 10 and 11 add a station each, 6
    // costs 50 and 0 is free. Building over them lowers neither count and refunds nothing, which
    // leaves 15950.
    for (TileCode tile : {TileCode(8), TileCode(10), TileCode(11), TileCode(6), TileCode(0)}) {
        state.selectedTile = tile;
        pressOnMap(state, 1.0f, 1.0f, random, events);
    }
    QCOMPARE(state.cityMap[0], TileCode(0));
    QCOMPARE(state.population, 10);
    QCOMPARE(state.serviceCount, 2);
    QCOMPARE(*state.money, 20000 - 1000 - 1500 - 1500 - 50);
}

void BuildingTest::pressOffTheGridTouchesNothing_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // -0.5 has to round down to column -1; cutting off the fraction would give column 0 and build
    // there. 520 and 442 are the first positions past the opposite edges, 40 * 13 and 34 * 13.
    QTest::newRow("left of the map") << -0.5f << 10.0f;
    QTest::newRow("above the map") << 10.0f << -13.0f;
    QTest::newRow("right of column 39") << 520.0f << 10.0f;
    QTest::newRow("below row 33") << 10.0f << 442.0f;
    QTest::newRow("far away") << 1e30f << -1e30f;
}

void BuildingTest::pressOffTheGridTouchesNothing()
{
    QFETCH(float, x);
    QFETCH(float, y);
    GameState state = fundedGame();
    state.selectedTile = 12;
    const CityMap before = state.cityMap;
    ScriptedRandom random;
    RecordingEvents events;
    pressOnMap(state, x, y, random, events);
    QVERIFY(state.cityMap == before);
    QCOMPARE(*state.money, 20000);
    QVERIFY(events.calls.empty());
    // The cursor is left on a cell outside the map, so code that indexes the map by it has to ask
    // isOnMap first.
    QVERIFY(!isOnMap(state.cursorCol, state.cursorRow));
}

void BuildingTest::serviceDemandByYearAndStations_data()
{
    // The rule pairs a starting year with a least number of stations: 2007 with 2, 2013 with 4,
    // 2085 with 6 and 2150 with 15. Each pair that is not met warns separately, so in 2013 one
    // station falls short of both 2 and 4 and gives two warnings, while three stations give one.
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("warnings");
    QTest::newRow("2006, no station") << 2006 << 0 << 0;
    QTest::newRow("2007, one station") << 2007 << 1 << 1;
    QTest::newRow("2007, two stations") << 2007 << 2 << 0;
    QTest::newRow("2012, two stations") << 2012 << 2 << 0;
    QTest::newRow("2013, two stations") << 2013 << 2 << 1;
    QTest::newRow("2013, one station: two rows hold") << 2013 << 1 << 2;
    QTest::newRow("2013, three stations") << 2013 << 3 << 1;
    QTest::newRow("2013, four stations") << 2013 << 4 << 0;
    QTest::newRow("2085, five stations") << 2085 << 5 << 1;
    QTest::newRow("2150, no station: every row") << 2150 << 0 << 4;
    QTest::newRow("2150, fifteen stations") << 2150 << 15 << 0;
    // Both sides of every row: the year before it, and one station more than it allows.
    QTest::newRow("2006, one station") << 2006 << 1 << 0;
    QTest::newRow("2012, three stations") << 2012 << 3 << 0;
    QTest::newRow("2084, five stations") << 2084 << 5 << 0;
    QTest::newRow("2085, six stations") << 2085 << 6 << 0;
    QTest::newRow("2149, fourteen stations") << 2149 << 14 << 0;
    QTest::newRow("2150, fourteen stations") << 2150 << 14 << 1;
}

void BuildingTest::serviceDemandByYearAndStations()
{
    QFETCH(int, year);
    QFETCH(int, stations);
    QFETCH(int, warnings);
    GameState state = fundedGame();
    state.year = year;
    state.serviceCount = stations;
    RecordingEvents events;
    moveOnMap(state, 30.0f, 30.0f, events);
    Calls expected;
    for (int i = 0; i < warnings; ++i)
        expected.insert(expected.end(), {"status", "arm-loss"});
    QCOMPARE(events.calls, expected);
    if (warnings > 0)
        QCOMPARE(QString::fromStdString(events.status),
                 QString("The Citizens demand more Police + Fire DP's!"));
}

void BuildingTest::moveNamesTheTileUnderThePointer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    const char* names[] = {"Unused Land", "Park",      "Road",      "Road",        "Road",
                           "Road",        "Road",      "Road",      "Residential", "Residential",
                           "Police DP",   "Fire DP",   "Corporate", "Corporate",   "Corporate",
                           "Corporate",   "Corporate", "Corporate"};
    // The names are indexed by tile code, so the array needs an entry, in code order, for each
    // code below kTileCodes.
    for (int code = 0; code < kTileCodes; ++code)
        QTest::addRow("code %d", code) << code << names[code];
    QTest::newRow("code 18 has no name") << 18 << "";
    QTest::newRow("code -1 has no name") << -1 << "";
}

void BuildingTest::moveNamesTheTileUnderThePointer()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    GameState state = fundedGame();
    state.cityMap[cellIndex(39, 33)] = TileCode(code);
    RecordingEvents events;
    const auto shown = moveOnMap(state, 508.0f, 432.0f, events);
    QCOMPARE(shown ? QString::fromUtf8(shown->data(), qsizetype(shown->size())) : QString(), name);
    // The comparison above turns a missing name into a null QString, which equals an empty one;
    // only this check tells no value from an empty text.
    QCOMPARE(shown.has_value(), !name.isEmpty());
}

void BuildingTest::moveOffTheGridStillWarnsButNamesNothing()
{
    GameState state = fundedGame();
    state.year = 2007;
    RecordingEvents events;
    // The warning does not depend on the pointer being over a cell. -40 / 13 is about -3.08 and
    // rounds down to column -4, 600 / 13 gives row 46, and the cursor keeps both unclamped.
    const auto shown = moveOnMap(state, -40.0f, 600.0f, events);
    QVERIFY(!shown);
    QCOMPARE(events.calls, (Calls{"status", "arm-loss"}));
    QCOMPARE(state.cursorCol, -4);
    QCOMPARE(state.cursorRow, std::int16_t(46));
}

// The loss is the draw times 7, rounded with halves to even, and is taken only from a population
// above 7, so at least one person stays: 8 with a draw of 0.99 gives 6.93, 7 leave and 1 remains.
void BuildingTest::populationLossKeepsAFloor_data()
{
    QTest::addColumn<int>("population");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("after");
    QTest::newRow("7 loses nobody") << 7 << 0.99 << 7;
    QTest::newRow("0 loses nobody") << 0 << 0.99 << 0;
    QTest::newRow("8 can fall to 1") << 8 << 0.99 << 1;
    QTest::newRow("8, 3.5 rounds to even 4") << 8 << 0.5 << 4;
    QTest::newRow("100, 0.49 rounds down") << 100 << 0.07 << 100;
}

void BuildingTest::populationLossKeepsAFloor()
{
    QFETCH(int, population);
    QFETCH(double, draw);
    QFETCH(int, after);
    GameState state = fundedGame();
    state.population = population;
    ScriptedRandom random{draw};
    RecordingEvents events;
    populationLoss(state, random, events);
    QCOMPARE(state.population, after);
    // From 8 people up the population is shown again even when the loss rounds to 0, as with 100
    // and a draw of 0.07. At 7 or fewer there is neither a reseed nor a call.
    const bool drew = population > 7;
    QCOMPARE(random.reseeds, drew ? 1 : 0);
    QCOMPARE(events.calls, drew ? Calls{"population"} : Calls{});
}

// Groups are counted from the right, so the leading one has one to three digits; 999 and 1000 lie
// on either side of the first comma.
void BuildingTest::pricesAreWrittenInGroupsOfThreeDigits_data()
{
    QTest::addColumn<int>("dollars");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0 << "$0";
    QTest::newRow("a park") << 50 << "$50";
    QTest::newRow("three digits") << 999 << "$999";
    QTest::newRow("a house") << 1000 << "$1,000";
    QTest::newRow("a station") << 1500 << "$1,500";
    QTest::newRow("five digits") << 20000 << "$20,000";
    QTest::newRow("six digits") << 100000 << "$100,000";
    QTest::newRow("seven digits") << 1234567 << "$1,234,567";
    QTest::newRow("the largest") << 2147483647 << "$2,147,483,647";
}

void BuildingTest::pricesAreWrittenInGroupsOfThreeDigits()
{
    QFETCH(int, dollars);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(priceText(dollars)), text);
}

QTEST_GUILESS_MAIN(BuildingTest)
#include "test_building.moc"
