#include "ui/form1.h"

#include "core/calendar.h"
#include "core/label_refresh.h"
#include "core/labels.h"
#include "core/startup.h"
#include "map/building.h"
#include "map/map_painter.h"
#include "map/map_surface.h"
#include "map/palette_slot.h"
#include "map/tile_catalogue.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "save/save_slot.h"
#include "sound/sound_log.h"
#include "widgets/accessible.h"
#include "widgets/command_label.h"
#include "widgets/control_table.h"
#include "widgets/keys.h"
#include "widgets/text.h"
#include "widgets/translated.h"
#include "widgets/window_look.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tessara {

namespace {

// Why a save or a load failed, for whoever reads the game's standard error.
Q_LOGGING_CATEGORY(saveLog, "tessara.save")

constexpr int kWindowWidth = 589;

using enum ControlKind;
using enum TextFont;
using enum Paint;

// clang-format off

// The window; its two bars, the lines on the bottom one and the frames of the palette, with
// the commands and labels drawn over them; then the picture surfaces, which lie above
// everything drawn on the window itself: the map and the palette's slots, Sel(i) offering
// tile code i, each as large as its picture.
constexpr ControlRow kLayout[] = {
    // kind   name            x     y             w    h  text                                       font        alignment         paint
    {Window,  "Form1",     {  0,   0, kWindowWidth, 480}, "Tessara"},
    {Fill,    "Shape2",    {  0,   0, kWindowWidth,  25}, "",                                        Regular,    Qt::AlignLeft,    Grey},
    {Fill,    "Shape3",    {  0, 456, kWindowWidth,  25}, "",                                        Regular,    Qt::AlignLeft,    Grey},
    {Outline, "Line1",     {200, 456,            1,  24}},
    {Outline, "Line2",     {408, 456,            1,  24}},
    {Outline, "Shape4",    {512, 160,           73, 113}},
    {Outline, "Shape5",    {512, 280,           73, 169}},
    // The three commands are plain text on the top bar; nothing marks them as buttons.
    {Command, "Label5",    {  8,   8,           65,  17}, QT_TRANSLATE_NOOP("Form1", "Load Game")},
    {Command, "Label7",    { 88,   8,           73,  17}, QT_TRANSLATE_NOOP("Form1", "Save Game")},
    {Command, "Label8",    {168,   8,           73,  17}, QT_TRANSLATE_NOOP("Form1", "Exit Game")},
    {Label,   "DL",        {  0, 464,          193,  17}, "",                                        Bar},
    {Label,   "Label3",    {208, 464,           81,  17}, QT_TRANSLATE_NOOP("Form1", "Population:"), Bar},
    {Label,   "PopC",      {288, 464,          113,  17}, "",                                        Bar},
    {Label,   "ML",        {408, 464,          177,  17}, "",                                        Bar,        Qt::AlignRight},
    {Label,   "TT",        {512,  40,           73,  17}, "",                                        Underlined, Qt::AlignLeft,    Face},
    {Label,   "Label4",    {520, 168,           57,  17}, "",                                        Regular,    Qt::AlignHCenter, Face},
    {Label,   "Label1",    {520, 240,           57,  17}, "",                                        Regular,    Qt::AlignHCenter, Face},
    {Label,   "Label6",    {520, 288,           57,  17}, "",                                        Regular,    Qt::AlignHCenter, Face},
    {Own,     "PB",        {  0,  24,            0,   0}},
    {Own,     {"Sel",  0}, {512, 192,            0,   0}}, // never shown
    {Own,     {"Sel",  1}, {528, 192,            0,   0}},
    {Own,     {"Sel",  2}, {544, 192,            0,   0}},
    {Own,     {"Sel",  3}, {560, 192,            0,   0}},
    {Own,     {"Sel",  4}, {544, 224,            0,   0}},
    {Own,     {"Sel",  5}, {528, 208,            0,   0}},
    {Own,     {"Sel",  6}, {544, 208,            0,   0}},
    {Own,     {"Sel",  7}, {560, 208,            0,   0}},
    {Own,     {"Sel",  8}, {536, 256,            0,   0}},
    {Own,     {"Sel",  9}, {552, 256,            0,   0}},
    {Own,     {"Sel", 10}, {552, 312,            0,   0}},
    {Own,     {"Sel", 11}, {552, 344,            0,   0}},
    {Own,     {"Sel", 12}, {520, 312,            0,   0}},
    {Own,     {"Sel", 13}, {520, 344,            0,   0}},
    {Own,     {"Sel", 14}, {552, 376,            0,   0}},
    {Own,     {"Sel", 15}, {520, 376,            0,   0}},
    {Own,     {"Sel", 16}, {520, 408,            0,   0}},
    {Own,     {"Sel", 17}, {552, 408,            0,   0}},
};

// Each slot, one for every tile code, has exactly one row.
constexpr bool everySlotLaidOutOnce()
{
    std::array<int, kTileCodes> rows{};
    for (const ControlRow& row : kLayout) {
        if (row.name.index >= kTileCodes)
            return false;
        if (row.name.index >= 0)
            ++rows[static_cast<std::size_t>(row.name.index)];
    }
    for (int count : rows)
        if (count != 1)
            return false;
    return true;
}
static_assert(everySlotLaidOutOnce());

// STATUSBAR lies inside PB, placed relative to it, across its whole width.
constexpr ControlRow kStatusBar =
    {Label,   "STATUSBAR", {0, 0, MapSurface::kWidth, 17}, "", Bold, Qt::AlignLeft, Grey};

// The palette's captions: each shows the price of the slots beneath it, as the catalogue
// gives it for one of them.
struct PriceCaption {
    const char* label;
    TileCode slot;
};

constexpr PriceCaption kPriceCaptions[] = {
    {"Label4", 1},  // the park and the roads
    {"Label1", 8},  // the houses
    {"Label6", 10}, // the stations and the corporate buildings
};

// The three commands: what each runs, and its keys, which work wherever the window has
// the keyboard.
struct CommandRow {
    const char* label = "";
    void (Form1::*run)() = nullptr;
    QKeyCombination keys;
};

constexpr CommandRow kCommands[] = {
    {"Label5", &Form1::Load,      Qt::ControlModifier | Qt::Key_O}, // Load Game
    {"Label7", &Form1::Save,      Qt::ControlModifier | Qt::Key_S}, // Save Game
    {"Label8", &Form1::gameEnded, Qt::ControlModifier | Qt::Key_Q}, // Exit Game
};

// The key of each palette slot: its tile code as one digit, going on past 9 with letters.
struct PaletteKey {
    Qt::Key key;
    int slot;
};

constexpr PaletteKey kPaletteKeys[] = {
    {Qt::Key_1, 1},  {Qt::Key_2, 2},  {Qt::Key_3, 3},  {Qt::Key_4, 4},  {Qt::Key_5, 5},
    {Qt::Key_6, 6},  {Qt::Key_7, 7},  {Qt::Key_8, 8},  {Qt::Key_9, 9},  {Qt::Key_A, 10},
    {Qt::Key_B, 11}, {Qt::Key_C, 12}, {Qt::Key_D, 13}, {Qt::Key_E, 14}, {Qt::Key_F, 15},
    {Qt::Key_G, 16}, {Qt::Key_H, 17},
};

// What a screen reader is told when a save or a load worked; the screen shows nothing.
constexpr char kSavedMessage[] = QT_TRANSLATE_NOOP("Form1", "The game was saved.");
constexpr char kLoadedMessage[] = QT_TRANSLATE_NOOP("Form1", "The saved game was loaded.");

// clang-format on

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// DL in the player's language: the save keeps the English month name, which the date shows
// translated (dateLabel's own text in English).
QString shownDate(const GameState& state)
{
    return QCoreApplication::translate("Form1", "%1, %2", "DL: the month's name, then the year")
        .arg(translated("Calendar", state.monthName), QString::number(state.year));
}

QString tileName(const TileInfo* tile)
{
    return tile ? translated("TileCatalogue", tile->name)
                : QCoreApplication::translate("Form1", "unknown tile");
}

QTimer* makeTimer(const char* name, int interval, bool singleShot, QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

} // namespace

Form1::Form1(GameState& state, GameServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_state(state)
    , m_services(std::move(services))
    , m_sound(m_services.audio, logSoundProblem)
    , m_beep(m_sound.load(m_services.soundFolder / "Beep.wav"))
    , m_traffic(m_sound.load(m_services.soundFolder / "Traffic.wav"))
{
    addWindowControls();
    showPrices();
    wireCommands();
    describeForScreenReaders();
    wireMap();
    fillPalette();
    new LabelRefresh([this] { refreshLabels(); }, this);
    startTimers();
}

Form1::~Form1()
{
    // A report closed by the end of the game has no keyboard to give back.
    for (QWidget* report : {static_cast<QWidget*>(m_yearEnd), static_cast<QWidget*>(m_headlines)})
        if (report)
            report->disconnect(this);
}

void Form1::addWindowControls()
{
    addControls(this, kLayout, [this](const ControlRow& row, QWidget* parent) -> QWidget* {
        // The map is the one control of the window's own outside the array of slots.
        if (row.name.index < 0)
            return m_map = new MapSurface(parent);
        auto* slot = new PaletteSlot(row.name.index, parent);
        m_slots[static_cast<std::size_t>(row.name.index)] = slot;
        return slot;
    });
    m_date = label("DL");
    m_funds = label("ML");
    m_population = label("PopC");
    m_tileName = label("TT");

    m_statusBar = static_cast<QLabel*>(addControl(m_map, kStatusBar));
    // The line only shows a message: a press or a move over it belongs to the cell beneath.
    // Without this a move with no button held stops at the label and never reaches PB.
    m_statusBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusBar->hide();
}

QLabel* Form1::label(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }

void Form1::showPrices()
{
    for (const PriceCaption& caption : kPriceCaptions)
        label(caption.label)->setText(toQString(priceText(tileInfo(caption.slot)->price)));
}

void Form1::wireCommands()
{
    for (const CommandRow& row : kCommands) {
        auto* command = findChild<CommandLabel*>(QLatin1String(row.label));
        connect(command, &CommandLabel::clicked, this, row.run);
        command->setShortcut(row.keys);
    }
}

void Form1::describeForScreenReaders()
{
    setSpokenWindow(this, QAccessible::Window);
    // What each label holds, said before its text, and in place of the text while it is
    // empty.
    struct SpokenCaption {
        QLabel* label;
        const char* caption;
        const char* whenEmpty;
    };
    const SpokenCaption captions[] = {
        {m_date, QT_TRANSLATE_NOOP("Form1", "Date"), ""},
        {m_population, QT_TRANSLATE_NOOP("Form1", "Population"), "0"},
        {m_funds, QT_TRANSLATE_NOOP("Form1", "Funds"), ""},
        {m_tileName, QT_TRANSLATE_NOOP("Form1", "Tile"), ""},
    };
    for (const SpokenCaption& spoken : captions)
        setSpokenCaption(spoken.label, QCoreApplication::translate("Form1", spoken.caption),
                         QLatin1String(spoken.whenEmpty));
    // The population's drawn caption is left unspoken, as PopC says it.
    setUnspoken(label("Label3"));
    setSpokenAlert(m_statusBar);
}

void Form1::wireMap()
{
    connect(m_map, &MapSurface::pressed, this, [this](QPointF at) {
        pressOnMap(m_state, static_cast<float>(at.x()), static_cast<float>(at.y()),
                   m_services.random, *this);
    });
    connect(m_map, &MapSurface::moved, this, [this](QPointF at) {
        if (const auto name =
                moveOnMap(m_state, static_cast<float>(at.x()), static_cast<float>(at.y()), *this))
            m_tileName->setText(translated("TileCatalogue", *name));
    });
    m_map->setCellDescriber([this](QPoint cell) {
        return tileName(tileInfo(m_state.cityMap[std::size_t(cellIndex(cell.x(), cell.y()))]));
    });
}

void Form1::fillPalette()
{
    for (PaletteSlot* slot : m_slots) {
        const int index = slot->index();
        if (const TileInfo* tile = tileInfo(TileCode(index)); index > 0) {
            const QImage& image = m_sprites.picture(tile->sprite);
            slot->setPicture(image);
            m_pictures[std::size_t(index)] = {
                reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                image.height(), image.bytesPerLine() / 4};
        } else {
            slot->hide();
        }
        connect(slot, &PaletteSlot::clicked, this, &Form1::paletteClick);
    }
    // A screen reader meets the slots as one group, in the order the eye reads them.
    std::vector<QWidget*> inScreenOrder(m_slots.begin() + 1, m_slots.end());
    std::sort(inScreenOrder.begin(), inScreenOrder.end(), [](QWidget* a, QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    auto* palette = new AccessibleGroup(QCoreApplication::translate("Form1", "Palette"),
                                        QAccessible::Grouping, this);
    palette->setMembers(inScreenOrder);
}

void Form1::startTimers()
{
    const TimerIntervals& t = m_services.timers;
    m_monthTimer = makeTimer("Timer1", t.month, false, this);
    m_fundingTimer = makeTimer("M", t.funding, true, this);
    m_trafficTimer = makeTimer("Sound", t.trafficFirst, false, this);
    m_statusTimer = makeTimer("SB", t.status, true, this);
    m_populationLossTimer = makeTimer("PopDept", t.populationLoss, true, this);

    connect(m_monthTimer, &QTimer::timeout, this, [this] { monthStep(m_state, *this); });
    connect(m_fundingTimer, &QTimer::timeout, this, [this] { fundNewGame(m_state); });
    connect(m_trafficTimer, &QTimer::timeout, this, [this] {
        playSound(GameSound::Traffic);
        m_trafficTimer->start(m_services.timers.trafficRepeat);
    });
    connect(m_statusTimer, &QTimer::timeout, m_statusBar, &QWidget::hide);
    connect(m_populationLossTimer, &QTimer::timeout, this,
            [this] { populationLoss(m_state, m_services.random, *this); });

    m_monthTimer->start();
    m_fundingTimer->start();
    m_trafficTimer->start();
}

void Form1::loadStep()
{
    centreOnScreen(this);
    show();
    // The keyboard comes to the map at once, so a player can start without the pointer.
    activateWindow();
    m_map->setFocus();
    ITiles();
    startNewGame(m_state);
}

void Form1::ITiles() { clearMap(m_state); }

void Form1::GoDraw()
{
    QImage& surface = m_map->picture();
    // Only the cells that changed are painted, into the picture and onto the screen: a
    // purchase then costs a few cells, where the whole map cost more than the rest of it.
    const PixelRect changed =
        repaintChangedCells(m_drawnMap, m_state.cityMap, m_pictures,
                            {reinterpret_cast<std::uint32_t*>(surface.bits()), surface.width(),
                             surface.height(), surface.bytesPerLine() / 4});
    m_drawnMap = m_state.cityMap;
    if (changed.width > 0 && changed.height > 0)
        m_map->update(changed.x, changed.y, changed.width, changed.height);
}

void Form1::Save()
{
    if (const SlotResult saved = saveGame(m_services.saveFolder, m_state); !saved) {
        reportSlotFailure(QT_TRANSLATE_NOOP("StatusLine", "The game could not be saved!"),
                          saved.reason);
        return;
    }
    announce(this, QCoreApplication::translate("Form1", kSavedMessage));
}

void Form1::Load()
{
    if (const SlotResult loaded = loadGame(m_services.saveFolder, m_state); !loaded) {
        reportSlotFailure(QT_TRANSLATE_NOOP("StatusLine", "The saved game could not be loaded!"),
                          loaded.reason);
        return;
    }
    showPopulation();
    GoDraw();
    announce(this, QCoreApplication::translate("Form1", kLoadedMessage));
}

void Form1::reportSlotFailure(const char* message, const std::string& reason)
{
    showStatus(message);
    // The log is for whoever looks into the failure, in the game's own words.
    qCWarning(saveLog, "%s %s", message, reason.c_str());
}

void Form1::refreshLabels()
{
    refreshMonthName(m_state);
    const bool dateChanged =
        !m_shown || m_shown->monthName != m_state.monthName || m_shown->year != m_state.year;
    const bool fundsChanged = !m_shown || m_shown->money != m_state.money;
    if (dateChanged)
        setTextIfChanged(m_date, shownDate(m_state));
    if (fundsChanged)
        setTextIfChanged(m_funds, toQString(fundsLabel(m_state)));
    if (dateChanged || fundsChanged)
        m_shown = ShownLabels{m_state.monthName, m_state.year, m_state.money};
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // Shift gives the same letters; the digits may come from the number pad.
    if (isPlainKey(*event, Qt::ShiftModifier)) {
        for (const PaletteKey& palette : kPaletteKeys) {
            if (event->key() == palette.key) {
                paletteClick(palette.slot);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The window has no close box; a close from outside (the window manager, the end of
    // the session) ends the game exactly as "Exit Game" does.
    event->accept();
    emit gameEnded();
}

void Form1::paletteClick(int index)
{
    for (PaletteSlot* slot : m_slots)
        slot->setBordered(false);
    PaletteSlot* chosen = m_slots[static_cast<std::size_t>(index)];
    chosen->setBordered(true);
    choosePaletteTile(m_state, TileCode(index), *this);
    // The chosen slot does not have the keyboard, so a screen reader would not say it.
    announce(this, chosen->spokenName());
}

void Form1::playSound(GameSound sound)
{
    m_sound.play(sound == GameSound::Beep ? m_beep : m_traffic);
}

void Form1::showStatus(std::string_view message)
{
    const QString text = translated("StatusLine", message);
    // A message is news when it appears; the warning that every move repeats is said once.
    const bool wasShowing = !m_statusBar->isHidden();
    const bool news = !wasShowing || m_statusBar->text() != text;
    m_statusBar->setText(text);
    m_statusBar->show();
    // Each message gets the status line's whole time.
    m_statusTimer->start();
    if (news) {
        announceAlert(m_statusBar, wasShowing);
        announce(this, text);
    }
}

void Form1::redrawMap() { GoDraw(); }

void Form1::showPopulation() { m_population->setText(QString::number(m_state.population)); }

void Form1::armPopulationLoss()
{
    // A countdown already running is left alone: however fast the warnings come, one loss
    // per countdown.
    if (!m_populationLossTimer->isActive())
        m_populationLossTimer->start();
}

bool Form1::openYearEndReport(const YearEndFigures& figures)
{
    if (m_yearEnd)
        return false;
    m_yearEnd = new Form4(figures, m_state, this);
    openReport(m_yearEnd);
    return true;
}

void Form1::openHeadlines()
{
    if (m_headlines)
        return;
    m_headlines = new Form5(m_state, m_services.random, this);
    openReport(m_headlines);
}

void Form1::openReport(QWidget* report)
{
    report->show();
    report->activateWindow();
    // Closed (and so deleted), it gives the keyboard to the other report, if one is open, or
    // back to the main window. Queued: a widget sends destroyed from QWidget's destructor,
    // when it is a report no longer but its pointer here is not yet cleared; later it is,
    // and a main window that is being destroyed itself takes no queued call.
    connect(
        report, &QObject::destroyed, this,
        [this] {
            if (m_yearEnd)
                m_yearEnd->activateWindow();
            else if (m_headlines)
                m_headlines->activateWindow();
            else
                activateWindow();
        },
        Qt::QueuedConnection);
}

} // namespace tessara
