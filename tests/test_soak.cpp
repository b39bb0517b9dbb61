// A thousand years of play through the main window's own handlers: palette clicks, presses
// and pointer moves on and off the map, saves and loads (now and then of a spoilt file), the
// month step with its reports, and the population loss. No timer runs by itself; the test
// ticks each one when the game would have, and after every step it holds the game to what
// that step may change.

#include "map/map_surface.h"
#include "map/palette_slot.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "save/save_file.h"
#include "tests/game_printing.h"
#include "tests/widget_doubles.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

using namespace tessara;
using tessara::test::tick;

namespace {

constexpr std::uint32_t kSeed = 20050101; // another constant plays another game
constexpr int kMonths = 12 * 1000;
// The soak opens with a bad start: the player saves the new game, builds a police station and
// then only what brings in nothing, until the city is broke, in the red and, from 2007, warned
// with nobody to lose. Then the player loads the new game and plays in earnest.
constexpr int kBadStartMonths = 15 * 12;
// Then whims take only money to spare, and a big city waits for complaints before it builds
// stations, while a small one has to plan ahead.
constexpr std::int64_t kMoneyToSpare = 10000;
constexpr std::int32_t kBigCity = 1000;
// Each month the player does 0..kMostActionsInAMonth things before the month turns.
constexpr int kMostActionsInAMonth = 5;

// A day: no timer fires by itself while the test runs, so only the test's ticks count.
constexpr int kNever = 24 * 60 * 60 * 1000;
constexpr TimerIntervals kStoppedTimers{kNever, kNever, kNever, kNever, kNever, kNever};

// What the player is told about each tile, written out here rather than read from the
// game's catalogue, so that a slip in the catalogue shows up as wrong funds or counters.
enum class Effect { None, Housing, Station };
struct Tile {
    const char* name;
    std::int64_t price;
    Effect effect;
};
constexpr std::array<Tile, 18> kTiles = {{
    {"Unused Land", 0, Effect::None},
    {"Park", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Road", 50, Effect::None},
    {"Residential", 1000, Effect::Housing},
    {"Residential", 1000, Effect::Housing},
    {"Police DP", 1500, Effect::Station},
    {"Fire DP", 1500, Effect::Station},
    {"Corporate", 1500, Effect::None},
    {"Corporate", 1500, Effect::None},
    {"Corporate", 1500, Effect::None},
    {"Corporate", 1500, Effect::None},
    {"Corporate", 1500, Effect::None},
    {"Corporate", 1500, Effect::None},
}};
constexpr int kMostHousingGain = 20;
constexpr int kMostLoss = 7; // and nobody leaves a city of this many or fewer
constexpr std::int64_t kTaxPerPerson = 6;
constexpr std::int64_t kCostPerStation = 16;

// From each year on, a city with this many stations or fewer is warned on every move.
struct Demand {
    std::int32_t fromYear;
    std::int32_t stationsAtMost;
};
constexpr std::array<Demand, 4> kDemand = {{{2007, 1}, {2013, 3}, {2085, 5}, {2150, 14}}};

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The last row of the demand table that holds, or nothing when the city has enough stations.
std::optional<std::size_t> demandRow(const GameState& state)
{
    std::optional<std::size_t> holds;
    for (std::size_t row = 0; row < kDemand.size(); ++row)
        if (state.year >= kDemand[row].fromYear &&
            state.serviceCount <= kDemand[row].stationsAtMost)
            holds = row;
    return holds;
}

const QString kNoFunds = QStringLiteral("You do not have enough funding!");
const QString kDemandWarning = QStringLiteral("The Citizens demand more Police + Fire DP's!");
const QString kLoadRefused = QStringLiteral("The saved game could not be loaded!");
const QString kBeep = QStringLiteral("play Beep.wav");

// A closed report only schedules its deletion; the game's event loop carries it out before
// anything else can happen, and so does the test, right after the close.
void finishClosing() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QString shown(std::int64_t value) { return QString::number(value); }
QString shown(const std::optional<std::int64_t>& value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}
QString shown(const std::string& text)
{
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(text));
}
QString shown(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }
QString shown(QPoint at) { return QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()); }

// How the status line must look after a step.
enum class Status { Unchanged, Shows, Hidden };

// Everything one step may leave behind. It starts as "nothing changes"; the step's own
// rules then change what they allow.
struct Want {
    GameState state; // every field, the population aside
    std::int32_t populationLow = 0;
    std::int32_t populationHigh = 0;
    bool cursorOffGrid = false;   // then only that it is off the grid is checked
    bool populationShown = false; // PopC must show the population
    bool beep = false;            // exactly one beep; otherwise no sound at all
    bool lossArmed = false;
    bool lossTimerActive = false;
    Status status = Status::Unchanged;
    QString statusText;
    bool statusVisible = false;
    QString tileName;
    qsizetype soundCalls = 0;
    // The game's random draws and reseeds: counts so far, then how many the step may add.
    int drawsBefore = 0;
    int reseedsBefore = 0;
    int draws = 0;
    int reseeds = 0;
    bool drawsUnchecked = false; // off the grid the game may draw or not
};

// Counts what the soak did, so that a change of habits that stops it reaching a path fails.
struct Coverage {
    int palettePicks = 0;
    int purchases = 0;
    int housingPurchases = 0;
    int stationPurchases = 0;
    int refusedPurchases = 0;
    int offGridPresses = 0;
    int offGridMoves = 0;
    std::array<int, kDemand.size()> warnings{}; // by the last row of the table that held
    int losses = 0;
    int lossesOfASmallCity = 0;
    int saves = 0;
    int loads = 0;
    int refusedLoads = 0;
    int yearEndReports = 0;
    int yearEndsWithTheReportStillOpen = 0;
    int headlines = 0;
    int junesWithTheHeadlinesStillOpen = 0;
    int continued = 0;
    int closedByTheCloseBox = 0;
    int monthsInTheRed = 0;
};

class Soak {
public:
    Soak();

    void playMonth(int month);
    bool failed() const { return !m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    const Coverage& coverage() const { return m_coverage; }
    const GameState& state() const { return m_game.state; }

private:
    enum class Action { Pick, Press, Drag, Hover, Loss, CloseReport, Save, Load, SpoilSave };

    // The test's own choices.
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    QPoint randomPoint();
    int randomCoordinate(int low, int high);
    Qt::MouseButton randomButton();
    void feedDraws();

    // The steps; each one checks itself.
    int chooseTile();
    void pickPalette(int index);
    void press(QPoint at, Qt::MouseButton button, bool holdIt);
    void move(QPoint at, bool dragging);
    void drag();
    void tickLoss();
    void tickStatus();
    void monthStep();
    void closeYearEnd(bool continueGame);
    void closeHeadlines(bool continueGame);
    void closeAReport();
    void reactToNewReports(bool yearEndOpened, bool headlinesOpened);
    void save();
    void load();
    void spoilSave();

    // Checking.
    Want nothingChanges(QString what);
    std::optional<int> aimAt(Want& want, QPoint at) const;
    void verify(const Want& want);
    void fail(const QString& what);
    template <typename T>
    void compare(QStringList& differences, const char* field, const T& got, const T& wanted)
    {
        if (got != wanted)
            differences << QStringLiteral("%1 is %2, expected %3")
                               .arg(QLatin1String(field), shown(got), shown(wanted));
    }

    QString savePath() const { return m_game.folder.path() + QStringLiteral("/SaveData/save.dat"); }

    test::GameFixture m_game{kStoppedTimers};
    std::mt19937 m_rng{kSeed};
    // How often the player does each Action, in its order.
    std::discrete_distribution<int> m_habits{24, 30, 6, 30, 8, 3, 4, 2, 1};
    std::discrete_distribution<int> m_badStartHabits{24, 60, 6, 30, 8, 3, 0, 0, 0};
    // How often the player picks each palette slot on a whim; stations only when needed.
    std::discrete_distribution<int> m_tastes{0, 3, 3, 3, 3, 3, 3, 3, 6, 6, 0, 0, 2, 2, 2, 2, 2, 2};
    std::discrete_distribution<int> m_badStartTastes{0, 3, 3, 3, 3, 3, 3, 3, 0,
                                                     0, 0, 0, 2, 2, 2, 2, 2, 2};
    int m_draws = 0; // pushed into the game's random source so far

    MapSurface* m_map;
    std::array<PaletteSlot*, kTiles.size()> m_slots{}; // Sel(i) for the model's tile i
    QLabel* m_status;
    QLabel* m_population;
    QLabel* m_tileName;
    QLabel* m_date;
    QLabel* m_funds;
    QWidget* m_loadCommand;
    QWidget* m_saveCommand;
    QTimer* m_monthTimer;
    QTimer* m_lossTimer;
    QTimer* m_statusTimer;

    // What the save slot holds: nothing yet, a game the test saved, or a spoilt file.
    enum class Slot { Empty, Saved, Spoilt } m_slot = Slot::Empty;
    SavedGame m_saved;

    // The reports the test saw open and has not closed; the pointers tell if one vanished.
    bool m_yearEndOpen = false;
    QPointer<Form4> m_yearEnd;
    std::int64_t m_credited = 0; // by the open year-end report
    bool m_headlinesOpen = false;
    QPointer<Form5> m_headlines;

    int m_month = 0;
    long m_step = 0;
    QString m_stepName;
    QString m_failure;
    Coverage m_coverage;
};

Soak::Soak()
{
    m_map = m_game.child<MapSurface>("PB");
    for (int index = 0; index < int(kTiles.size()); ++index)
        m_slots[std::size_t(index)] =
            m_game.child<PaletteSlot>(qPrintable(QStringLiteral("Sel(%1)").arg(index)));
    m_status = m_game.child<QLabel>("STATUSBAR");
    m_population = m_game.child<QLabel>("PopC");
    m_tileName = m_game.child<QLabel>("TT");
    m_date = m_game.child<QLabel>("DL");
    m_funds = m_game.child<QLabel>("ML");
    m_loadCommand = m_game.child("Label5");
    m_saveCommand = m_game.child("Label7");
    m_monthTimer = m_game.child<QTimer>("Timer1");
    m_lossTimer = m_game.child<QTimer>("PopDept");
    m_statusTimer = m_game.child<QTimer>("SB");
    auto* funding = m_game.child<QTimer>("M");
    const QObject* parts[] = {m_map,        m_status,    m_population,  m_tileName,
                              m_date,       m_funds,     m_loadCommand, m_saveCommand,
                              m_monthTimer, m_lossTimer, m_statusTimer, funding};
    if (std::count(std::begin(parts), std::end(parts), nullptr) > 0 ||
        std::count(m_slots.begin(), m_slots.end(), nullptr) > 0) {
        fail(QStringLiteral("a part of the main window is missing"));
        return;
    }

    m_game.form.loadStep();
    if (!tick(funding)) {
        fail(QStringLiteral("the funding step could not be run"));
        return;
    }
    GameState newGame;
    newGame.money = 20000;
    Want want = nothingChanges(QStringLiteral("the start of a new game"));
    want.state = newGame;
    want.populationLow = want.populationHigh = 0;
    verify(want);

    // Before any palette click a press builds Unused Land, free.
    press({40, 40}, Qt::LeftButton, false);
    save();
    pickPalette(10);
    press({60, 40}, Qt::LeftButton, false);
    // A road next, or the next press would build a second station.
    pickPalette(2);
}

void Soak::playMonth(int month)
{
    m_month = month;
    const bool badStart = month <= kBadStartMonths;
    // The bad start is over: back to the new game saved at the beginning.
    if (month == kBadStartMonths + 1)
        load();
    const int actions = uniform(0, kMostActionsInAMonth);
    for (int done = 0; done < actions && !failed(); ++done) {
        switch (Action(badStart ? m_badStartHabits(m_rng) : m_habits(m_rng))) {
        case Action::Pick:
            pickPalette(chooseTile());
            break;
        case Action::Press: {
            const std::int32_t stations = m_game.state.serviceCount;
            press(randomPoint(), randomButton(), false);
            // One station at a time: then the player thinks again.
            if (!badStart && m_game.state.serviceCount > stations && !failed())
                pickPalette(chooseTile());
            break;
        }
        case Action::Drag:
            drag();
            break;
        case Action::Hover:
            move(randomPoint(), false);
            break;
        case Action::Loss:
            // A second has passed since the last warning.
            tickLoss();
            break;
        case Action::CloseReport:
            closeAReport();
            break;
        case Action::Save:
            save();
            break;
        case Action::Load:
            load();
            break;
        case Action::SpoilSave:
            spoilSave();
            break;
        }
    }
    if (failed())
        return;
    // Three seconds pass: a pending loss and the status line's hiding come first.
    tickLoss();
    tickStatus();
    if (!failed())
        monthStep();
    if (fundsOf(m_game.state) < 0)
        ++m_coverage.monthsInTheRed;
}

QPoint Soak::randomPoint()
{
    QPoint at;
    do {
        // Mostly on the surface, sometimes just past its edges, now and then far away.
        switch (uniform(0, 9)) {
        case 0:
        case 1:
            at = {randomCoordinate(-40, 560), randomCoordinate(-40, 480)};
            break;
        case 2:
            at = {randomCoordinate(-1'000'000'000, 1'000'000'000),
                  randomCoordinate(-1'000'000'000, 1'000'000'000)};
            break;
        default:
            at = {uniform(0, MapSurface::kWidth - 1), uniform(0, MapSurface::kHeight - 1)};
        }
        // QTest takes a null point for "the middle of the widget".
    } while (at.isNull());
    return at;
}

int Soak::randomCoordinate(int low, int high)
{
    // Either coordinate may stay on the map while the other wanders off.
    if (chance(0.3))
        return uniform(0, 432);
    return uniform(low, high);
}

Qt::MouseButton Soak::randomButton()
{
    constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                            Qt::MiddleButton};
    return kButtons[uniform(0, 3)];
}

void Soak::feedDraws()
{
    // Keeps the game's draws coming; now and then one falls on an edge of [0, 1) or on
    // an exact half of a housing gain or a loss.
    constexpr double kEdges[] = {0.0, 0.025, 0.975, 0.5 / 7, 6.5 / 7, 1.0 - 0x1p-53};
    while (m_draws - m_game.random.draws < 4) {
        const double draw =
            chance(0.1) ? kEdges[uniform(0, 5)] : std::uniform_real_distribution(0.0, 1.0)(m_rng);
        m_game.random.push(draw);
        ++m_draws;
    }
}

Want Soak::nothingChanges(QString what)
{
    ++m_step;
    m_stepName = std::move(what);
    feedDraws();
    Want want;
    want.state = m_game.state;
    want.populationLow = want.populationHigh = m_game.state.population;
    want.lossTimerActive = m_lossTimer->isActive();
    want.statusText = m_status->text();
    want.statusVisible = m_status->isVisible();
    want.tileName = m_tileName->text();
    want.soundCalls = m_game.audio.calls.size();
    want.drawsBefore = m_game.random.draws;
    want.reseedsBefore = m_game.random.reseeds;
    return want;
}

// The cell that a press or move at `at` lands on, or nothing off the grid.
std::optional<int> Soak::aimAt(Want& want, QPoint at) const
{
    const bool onGrid = at.x() >= 0 && at.x() < kMapColumns * kCellPixels && at.y() >= 0 &&
                        at.y() < kMapRows * kCellPixels;
    if (!onGrid) {
        want.cursorOffGrid = true;
        return std::nullopt;
    }
    want.state.cursorCol = at.x() / kCellPixels;
    want.state.cursorRow = std::int16_t(at.y() / kCellPixels);
    return cellIndex(want.state.cursorCol, want.state.cursorRow);
}

int Soak::chooseTile()
{
    if (m_month <= kBadStartMonths)
        return m_badStartTastes(m_rng);
    if (fundsOf(m_game.state) >= kMoneyToSpare && chance(0.25))
        return m_tastes(m_rng);
    // Otherwise the player gives the city what it lacks: the stations its citizens ask for,
    // or else housing, which is all that brings in money. A small city has to see the demand
    // coming, up to five years ahead, to save up; a big one waits until the status line
    // complains, and then takes its time.
    const bool warned = m_status->isVisible() && m_status->text() == kDemandWarning;
    GameState then = m_game.state;
    then.year += uniform(-2, 5);
    const bool stationsNeeded =
        m_game.state.population >= kBigCity ? warned && chance(0.3) : warned || demandRow(then);
    return stationsNeeded ? uniform(10, 11) : uniform(8, 9);
}

void Soak::pickPalette(int index)
{
    Want want = nothingChanges(QStringLiteral("palette click on Sel(%1)").arg(index));
    want.state.selectedTile = TileCode(index);
    QTest::mouseClick(m_slots[std::size_t(index)], Qt::LeftButton);
    verify(want);
    for (int other = 0; other < int(kTiles.size()) && !failed(); ++other)
        if (m_slots[std::size_t(other)]->isBordered() != (other == index))
            fail(QStringLiteral("Sel(%1) %2 a border")
                     .arg(other)
                     .arg(other == index ? "lacks" : "has"));
    ++m_coverage.palettePicks;
}

void Soak::press(QPoint at, Qt::MouseButton button, bool holdIt)
{
    Want want = nothingChanges(
        QStringLiteral("press of button %1 on the map at %2").arg(int(button)).arg(shown(at)));
    const TileCode code = m_game.state.selectedTile;
    if (const auto cell = aimAt(want, at)) {
        const Tile& tile = kTiles.at(std::size_t(code));
        // The housing gain is drawn, afresh, before the funds are looked at.
        if (tile.effect == Effect::Housing)
            want.draws = want.reseeds = 1;
        const std::int64_t funds = fundsOf(m_game.state);
        if (funds >= tile.price) {
            want.state.money = funds - tile.price;
            want.state.cityMap[std::size_t(*cell)] = code;
            if (tile.effect == Effect::Housing) {
                want.populationHigh += kMostHousingGain;
                want.populationShown = true;
                ++m_coverage.housingPurchases;
            }
            if (tile.effect == Effect::Station) {
                ++want.state.serviceCount;
                ++m_coverage.stationPurchases;
            }
            want.beep = true;
            ++m_coverage.purchases;
        } else {
            want.status = Status::Shows;
            want.statusText = kNoFunds;
            ++m_coverage.refusedPurchases;
        }
    } else {
        want.drawsUnchecked = true;
        ++m_coverage.offGridPresses;
    }
    if (holdIt)
        QTest::mousePress(m_map, button, {}, at);
    else
        QTest::mouseClick(m_map, button, {}, at);
    verify(want);
}

void Soak::move(QPoint at, bool dragging)
{
    Want want =
        nothingChanges(QStringLiteral("%1 to %2")
                           .arg(QLatin1String(dragging ? "drag" : "pointer move"), shown(at)));
    if (const auto row = demandRow(m_game.state)) {
        want.status = Status::Shows;
        want.statusText = kDemandWarning;
        want.lossArmed = true;
        ++m_coverage.warnings[*row];
    }
    if (const auto cell = aimAt(want, at)) {
        const TileCode code = m_game.state.cityMap[std::size_t(*cell)];
        want.tileName = QString::fromLatin1(kTiles.at(std::size_t(code)).name);
    } else {
        ++m_coverage.offGridMoves;
    }
    if (dragging) {
        // With a button held QTest hands the move straight to the map, wherever it is.
        QTest::mouseMove(m_map, at);
    } else {
        // Without one it would move the real cursor, which never reports points off the map.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), m_map->mapToGlobal(QPointF(at)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_map, &event);
    }
    verify(want);
}

void Soak::drag()
{
    const Qt::MouseButton button = randomButton();
    press(randomPoint(), button, true);
    for (int moves = uniform(1, 4); moves > 0 && !failed(); --moves)
        move(randomPoint(), true);
    if (failed())
        return;
    // Letting go does nothing on the map.
    const QPoint at = randomPoint();
    Want want = nothingChanges(QStringLiteral("release at %1").arg(shown(at)));
    QTest::mouseRelease(m_map, button, {}, at);
    verify(want);
}

void Soak::tickLoss()
{
    if (!m_lossTimer->isActive())
        return;
    Want want = nothingChanges(QStringLiteral("population loss"));
    const std::int32_t population = m_game.state.population;
    if (population > kMostLoss) {
        want.populationLow = population - kMostLoss;
        want.populationShown = true;
        want.draws = want.reseeds = 1;
        ++m_coverage.losses;
    } else {
        ++m_coverage.lossesOfASmallCity;
    }
    want.lossTimerActive = false;
    if (!tick(m_lossTimer))
        fail(QStringLiteral("PopDept could not be ticked"));
    verify(want);
}

void Soak::tickStatus()
{
    if (!m_statusTimer->isActive())
        return;
    Want want = nothingChanges(QStringLiteral("status line timeout"));
    want.status = Status::Hidden;
    if (!tick(m_statusTimer))
        fail(QStringLiteral("SB could not be ticked"));
    verify(want);
}

void Soak::monthStep()
{
    Want want = nothingChanges(QStringLiteral("month step"));
    GameState& next = want.state;
    bool yearEndOpens = false;
    if (++next.month == 13) {
        next.month = 1;
        ++next.year;
        if (m_yearEndOpen) {
            ++m_coverage.yearEndsWithTheReportStillOpen;
        } else {
            m_credited = kTaxPerPerson * next.population - kCostPerStation * next.serviceCount;
            next.money = fundsOf(next) + m_credited;
            yearEndOpens = true;
        }
    }
    const bool headlinesOpens = next.month == 6 && !m_headlinesOpen;
    if (next.month == 6 && m_headlinesOpen)
        ++m_coverage.junesWithTheHeadlinesStillOpen;
    // The poll draws once and never reseeds.
    want.draws = headlinesOpens ? 1 : 0;

    if (!tick(m_monthTimer))
        fail(QStringLiteral("Timer1 could not be ticked"));
    // None was open, so a report there now is the one this step opened.
    if (yearEndOpens) {
        m_yearEnd = m_game.form.findChild<Form4*>(QString(), Qt::FindDirectChildrenOnly);
        m_yearEndOpen = true;
        ++m_coverage.yearEndReports;
        if (m_yearEnd && m_yearEnd->netIncome() != m_credited)
            fail(QStringLiteral("the year-end report holds %1 to record, expected %2")
                     .arg(m_yearEnd->netIncome())
                     .arg(m_credited));
    }
    if (headlinesOpens) {
        m_headlines = m_game.form.findChild<Form5*>(QString(), Qt::FindDirectChildrenOnly);
        m_headlinesOpen = true;
        ++m_coverage.headlines;
    }
    verify(want);
    reactToNewReports(yearEndOpens, headlinesOpens);
}

void Soak::reactToNewReports(bool yearEndOpened, bool headlinesOpened)
{
    // The player reads a new report and goes on, closes it unread, or leaves it open,
    // perhaps past the next year end or June.
    if (yearEndOpened && !failed()) {
        if (const int choice = uniform(0, 9); choice < 4)
            closeYearEnd(true);
        else if (choice < 7)
            closeYearEnd(false);
    }
    if (headlinesOpened && !failed()) {
        if (const int choice = uniform(0, 9); choice < 4)
            closeHeadlines(true);
        else if (choice < 7)
            closeHeadlines(false);
    }
}

void Soak::closeYearEnd(bool continueGame)
{
    Want want =
        nothingChanges(continueGame ? QStringLiteral("\"Continue Game\" on the year-end report")
                                    : QStringLiteral("close box of the year-end report"));
    if (continueGame) {
        want.state.lastYearIncome = m_credited;
        QTest::mouseClick(m_yearEnd->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        ++m_coverage.continued;
    } else {
        m_yearEnd->close();
        ++m_coverage.closedByTheCloseBox;
    }
    finishClosing();
    m_yearEndOpen = false;
    verify(want);
}

void Soak::closeHeadlines(bool continueGame)
{
    Want want = nothingChanges(continueGame ? QStringLiteral("\"Continue Game\" on the headlines")
                                            : QStringLiteral("close box of the headlines"));
    if (continueGame) {
        QTest::mouseClick(m_headlines->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        ++m_coverage.continued;
    } else {
        m_headlines->close();
        ++m_coverage.closedByTheCloseBox;
    }
    finishClosing();
    m_headlinesOpen = false;
    verify(want);
}

void Soak::closeAReport()
{
    // One left open earlier; which one and how are up to the player.
    if (m_yearEndOpen && (!m_headlinesOpen || chance(0.5)))
        closeYearEnd(chance(0.5));
    else if (m_headlinesOpen)
        closeHeadlines(chance(0.5));
}

void Soak::save()
{
    Want want = nothingChanges(QStringLiteral("Save Game"));
    QTest::mouseClick(m_saveCommand, Qt::LeftButton);
    verify(want);
    if (failed())
        return;
    QFile file(savePath());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const auto saved = readSave(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!saved || *saved != test::savedPart(m_game.state))
        fail(QStringLiteral("save.dat does not hold the game just saved"));
    m_slot = Slot::Saved;
    m_saved = m_game.state;
    ++m_coverage.saves;
}

void Soak::load()
{
    Want want = nothingChanges(m_slot == Slot::Spoilt ? QStringLiteral("Load Game of a spoilt save")
                                                      : QStringLiteral("Load Game"));
    if (m_slot == Slot::Saved) {
        static_cast<SavedGame&>(want.state) = m_saved;
        want.populationLow = want.populationHigh = m_saved.population;
        want.populationShown = true;
        ++m_coverage.loads;
    } else {
        want.status = Status::Shows;
        want.statusText = kLoadRefused;
        ++m_coverage.refusedLoads;
    }
    QTest::mouseClick(m_loadCommand, Qt::LeftButton);
    verify(want);
}

void Soak::spoilSave()
{
    // A hand edit that no save of the game could be: the load that follows must refuse it.
    std::string bytes = writeSave(m_game.state);
    const auto lineStart = [&bytes](int line) {
        std::size_t at = 0;
        for (; line > 0; --line)
            at = bytes.find('\n', at) + 1;
        return at;
    };
    const int mapLine = uniform(0, kMapColumns * kMapRows - 1);
    const int nameLine = kMapColumns * kMapRows + 1;
    QString how;
    switch (uniform(0, 7)) {
    case 0: {
        const std::size_t size = std::size_t(uniform(0, int(bytes.size()) - 1));
        bytes.resize(size);
        how = QStringLiteral("cut short to %1 bytes").arg(size);
        break;
    }
    case 1: {
        std::size_t at =
            bytes.find_first_of("0123456789", std::size_t(uniform(0, int(bytes.size()) - 8)));
        if (at == std::string::npos)
            at = bytes.find_first_of("0123456789");
        bytes[at] = char('a' + uniform(0, 25));
        how = QStringLiteral("a letter in a number at byte %1").arg(at);
        break;
    }
    case 2:
        bytes += " 0 \r\n";
        how = QStringLiteral("one line too many");
        break;
    case 3: {
        const std::size_t at = lineStart(uniform(0, kSaveLineCount - 1));
        bytes.erase(at, bytes.find('\n', at) + 1 - at);
        how = QStringLiteral("one line missing");
        break;
    }
    case 4: {
        const std::size_t at = lineStart(mapLine);
        bytes.replace(at, bytes.find('\n', at) + 1 - at,
                      chance(0.5) ? " 32768 \r\n" : "-32769 \r\n");
        how = QStringLiteral("a cell out of range on line %1").arg(mapLine + 1);
        break;
    }
    case 5:
        bytes.insert(lineStart(nameLine) + 1, 1, char(uniform(1, 31)));
        how = QStringLiteral("a control character in the month name");
        break;
    case 6:
        bytes.insert(lineStart(mapLine), std::size_t(kMaxSaveBytes), ' ');
        how = QStringLiteral("padded past 64 KiB");
        break;
    default:
        bytes.clear();
        how = QStringLiteral("emptied");
    }
    QDir().mkpath(m_game.folder.path() + QStringLiteral("/SaveData"));
    QFile file(savePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        fail(QStringLiteral("save.dat could not be spoilt"));
        return;
    }
    file.close();
    m_slot = Slot::Spoilt;
    load();
    if (failed())
        m_failure += QStringLiteral(" (save.dat %1)").arg(how);
}

void Soak::verify(const Want& want)
{
    if (failed())
        return;
    // The game's event loop refreshes the labels after every batch of handled events.
    m_game.form.refreshLabels();

    const GameState& got = m_game.state;
    QStringList differences;
    for (int cell = 0; cell < kMapColumns * kMapRows; ++cell) {
        const TileCode code = got.cityMap[std::size_t(cell)];
        const TileCode wanted = want.state.cityMap[std::size_t(cell)];
        if (code != wanted) {
            differences << QStringLiteral("cell (%1, %2) holds %3, expected %4")
                               .arg(cell % kMapColumns)
                               .arg(cell / kMapColumns)
                               .arg(code)
                               .arg(wanted);
            break;
        }
    }
    if (want.cursorOffGrid) {
        if (isOnMap(got.cursorCol, got.cursorRow))
            differences << QStringLiteral("the pointer is on cell (%1, %2), expected off the grid")
                               .arg(got.cursorCol)
                               .arg(got.cursorRow);
    } else {
        compare<std::int64_t>(differences, "cursorCol", got.cursorCol, want.state.cursorCol);
        compare<std::int64_t>(differences, "cursorRow", got.cursorRow, want.state.cursorRow);
    }
    compare<std::int64_t>(differences, "selectedTile", got.selectedTile, want.state.selectedTile);
    if (got.month < 1 || got.month > 12)
        differences << QStringLiteral("month is %1, outside 1..12").arg(got.month);
    compare<std::int64_t>(differences, "month", got.month, want.state.month);
    compare<std::int64_t>(differences, "year", got.year, want.state.year);
    if (want.state.month >= 1 && want.state.month <= 12)
        compare<std::string>(differences, "monthName", got.monthName,
                             kMonthNames[std::size_t(want.state.month - 1)]);
    compare(differences, "money", got.money, want.state.money);
    compare<std::int64_t>(differences, "serviceCount", got.serviceCount, want.state.serviceCount);
    compare<std::int64_t>(differences, "lastYearIncome", got.lastYearIncome,
                          want.state.lastYearIncome);
    if (got.population < want.populationLow || got.population > want.populationHigh)
        differences << QStringLiteral("population is %1, expected %2..%3")
                           .arg(got.population)
                           .arg(want.populationLow)
                           .arg(want.populationHigh);

    // The bars and the tile name.
    // PopC is empty until the population is first shown, and then always shows it.
    if (want.populationShown || !m_population->text().isEmpty())
        compare(differences, "PopC", m_population->text(), QString::number(got.population));
    const auto& funds = want.state.money;
    compare(differences, "ML", m_funds->text(),
            QStringLiteral("$") + (funds ? QString::number(*funds) : QString()));
    if (got.month >= 1 && got.month <= 12)
        compare(differences, "DL", m_date->text(),
                QStringLiteral("%1, %2")
                    .arg(QLatin1String(kMonthNames[std::size_t(got.month - 1)]))
                    .arg(got.year));
    compare(differences, "TT", m_tileName->text(), want.tileName);

    // The status line.
    switch (want.status) {
    case Status::Unchanged:
        compare(differences, "the status line", m_status->text(), want.statusText);
        if (m_status->isVisible() != want.statusVisible)
            differences << QStringLiteral("the status line was %1")
                               .arg(want.statusVisible ? "hidden" : "shown");
        break;
    case Status::Shows:
        compare(differences, "the status line", m_status->text(), want.statusText);
        if (!m_status->isVisible())
            differences << QStringLiteral("the status line is hidden");
        break;
    case Status::Hidden:
        if (m_status->isVisible())
            differences << QStringLiteral("the status line is still shown");
        break;
    }

    // The pending population loss.
    if (want.lossArmed && !m_lossTimer->isActive())
        differences << QStringLiteral("no population loss is armed");
    else if (!want.lossArmed && m_lossTimer->isActive() != want.lossTimerActive)
        differences
            << QStringLiteral("PopDept is %1").arg(want.lossTimerActive ? "stopped" : "running");

    // The beep.
    const QStringList& sounds = m_game.audio.calls;
    if (want.beep && (sounds.size() <= want.soundCalls || sounds.last() != kBeep))
        differences << QStringLiteral("no beep");
    if (!want.beep && sounds.size() != want.soundCalls)
        differences << QStringLiteral("a sound: %1").arg(sounds.mid(want.soundCalls).join(", "));

    // The game's draws.
    const int draws = m_game.random.draws - want.drawsBefore;
    const int reseeds = m_game.random.reseeds - want.reseedsBefore;
    if (!want.drawsUnchecked && (draws != want.draws || reseeds != want.reseeds))
        differences << QStringLiteral("%1 draws and %2 reseeds, expected %3 and %4")
                           .arg(draws)
                           .arg(reseeds)
                           .arg(want.draws)
                           .arg(want.reseeds);

    // The report windows: one of each kind at most, and exactly those the test knows open.
    const auto checkReports = [&differences](const auto& reports, bool open, QWidget* known,
                                             const char* kind) {
        int shownNow = 0;
        for (const QWidget* report : reports)
            shownNow += report->isVisible() ? 1 : 0;
        if (shownNow > 1)
            differences
                << QStringLiteral("%1 %2 windows are open").arg(shownNow).arg(QLatin1String(kind));
        if (open && !(known && known->isVisible()))
            differences << QStringLiteral("the %1 window is not open").arg(QLatin1String(kind));
        if (!open && !reports.isEmpty())
            differences << QStringLiteral("a %1 window is there").arg(QLatin1String(kind));
    };
    checkReports(m_game.form.findChildren<Form4*>(Qt::FindDirectChildrenOnly), m_yearEndOpen,
                 m_yearEnd.data(), "year-end");
    checkReports(m_game.form.findChildren<Form5*>(Qt::FindDirectChildrenOnly), m_headlinesOpen,
                 m_headlines.data(), "headlines");

    if (!differences.isEmpty())
        fail(differences.join(QStringLiteral("; ")));
}

void Soak::fail(const QString& what)
{
    if (failed())
        return;
    m_failure = QStringLiteral("step %1 (month step %2 of %3, %4 %5), %6: %7")
                    .arg(m_step)
                    .arg(m_month)
                    .arg(kMonths)
                    .arg(QString::fromStdString(m_game.state.monthName))
                    .arg(m_game.state.year)
                    .arg(m_stepName, what);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void aThousandYearsOfPlayKeepTheRules();
};

void SoakTest::aThousandYearsOfPlayKeepTheRules()
{
    Soak soak;
    for (int month = 1; month <= kMonths && !soak.failed(); ++month)
        soak.playMonth(month);
    QVERIFY2(!soak.failed(), qPrintable(soak.failure()));

    // Each path has to have been taken, or the soak proves less than it seems to.
    const Coverage& seen = soak.coverage();
    const std::pair<const char*, int> paths[] = {
        {"palette picks", seen.palettePicks},
        {"purchases", seen.purchases},
        {"housing purchases", seen.housingPurchases},
        {"station purchases", seen.stationPurchases},
        {"refused purchases", seen.refusedPurchases},
        {"presses off the grid", seen.offGridPresses},
        {"moves off the grid", seen.offGridMoves},
        {"warnings from 2007", seen.warnings[0]},
        {"warnings from 2013", seen.warnings[1]},
        {"warnings from 2085", seen.warnings[2]},
        {"warnings from 2150", seen.warnings[3]},
        {"losses", seen.losses},
        {"losses of a city of 7 or fewer", seen.lossesOfASmallCity},
        {"saves", seen.saves},
        {"loads", seen.loads},
        {"refused loads", seen.refusedLoads},
        {"year-end reports", seen.yearEndReports},
        {"year ends with the report still open", seen.yearEndsWithTheReportStillOpen},
        {"headlines", seen.headlines},
        {"Junes with the headlines still open", seen.junesWithTheHeadlinesStillOpen},
        {"months in the red", seen.monthsInTheRed},
        {"\"Continue Game\" clicks", seen.continued},
        {"close-box closes", seen.closedByTheCloseBox},
    };
    QString summary;
    for (const auto& [name, count] : paths)
        summary += QStringLiteral("%1 %2, ").arg(count).arg(QLatin1String(name));
    const GameState& end = soak.state();
    qInfo("%sends in %s %d with $%lld, %d inhabitants and %d stations", qPrintable(summary),
          end.monthName.c_str(), end.year, static_cast<long long>(fundsOf(end)), end.population,
          end.serviceCount);
    QStringList untaken;
    for (const auto& [name, count] : paths)
        if (count == 0)
            untaken << QLatin1String(name);
    QVERIFY2(untaken.isEmpty(), qPrintable(QStringLiteral("no ") + untaken.join(", no ")));
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
