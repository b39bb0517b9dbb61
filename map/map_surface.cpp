/*
 * Shows the stored city picture, turns mouse and keyboard input into pressed and moved signals in
 * surface pixels, and offers the keyboard cursor to screen readers as a cell inside the map. Mouse
 * and keys share m_cursor, so a key step goes on from the cell the pointer last reached. A key
 * step, or a key press that changes the cell's description, ends in announceCursor, which makes
 * the other cursor item current and raises the accessibility events. The interface classes keep no
 * copy of this state but read the widget when asked, so m_cursor must be up to date before an
 * event is raised.
 */
#include "map/map_surface.h"

#include "core/game_state.h"
#include "map/map_painter.h"
#include "widgets/accessible.h"
#include "widgets/keys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessara {

namespace {

// A step of the cursor; a step of a whole map's width or height stops at the edge.
struct CursorKey {
    Qt::Key key;
    int columns;
    int rows;
};

// The whole-map steps rely on the clamp in keyPressEvent: Home from column 5 asks for column 5 -
// kMapColumns, which is below 0 and becomes 0.
constexpr CursorKey kCursorKeys[] = {
    {Qt::Key_Left, -1, 0},          {Qt::Key_Right, 1, 0},           {Qt::Key_Up, 0, -1},
    {Qt::Key_Down, 0, 1},           {Qt::Key_Home, -kMapColumns, 0}, {Qt::Key_End, kMapColumns, 0},
    {Qt::Key_PageUp, 0, -kMapRows}, {Qt::Key_PageDown, 0, kMapRows},
};

constexpr Qt::Key kPressKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};

constexpr QRgb kCursorOutside = qRgb(255, 0, 255);
constexpr QRgb kCursorInside = qRgb(0, 0, 0);

// Not clipped: for the cells cut off at the right and bottom edges the rectangle reaches past the
// surface.
QRect cellRect(QPoint cell)
{
    return {cell.x() * kCellPixels, cell.y() * kCellPixels, kCellPixels, kCellPixels};
}

class CellInterface : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit CellInterface(MapCursorCell* cell)
        : QAccessibleObject(cell)
    {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(map());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return map()->window()->windowHandle(); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? item()->name() : QString();
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = map()->hasFocus() && item()->isCurrent();
        return state;
    }

    QRect rect() const override
    {
        // Only the part of the cell that shows is reported, so an edge cell's rectangle does not
        // spill over what lies beside the map.
        const QRect shown = cellRect(item()->cell()) & map()->rect();
        return {map()->mapToGlobal(shown.topLeft()), shown.size()};
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the base comes before the pointer turns into void*: with two base classes
        // the action part lies at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // Builds in the cursor's cell, as Space does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Acts on the cursor's cell even when asked of the item that gave the focus up, whose own
        // cell() is the place it left.
        if (action == pressAction())
            emit map()->pressed(MapSurface::pixelOfCell(map()->cursorCell()));
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    MapCursorCell* item() const { return static_cast<MapCursorCell*>(object()); }
    MapSurface* map() const { return item()->map(); }
};

class MapInterface : public QAccessibleWidget {
public:
    explicit MapInterface(MapSurface* map)
        : QAccessibleWidget(map, QAccessible::Canvas)
    {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QCoreApplication::translate("MapSurface", "Map")
                                      : QAccessibleWidget::text(t);
    }

    // The cursor's cell first, then the widgets on the map (the status line).
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(map()->cursorItem());
        return QAccessibleWidget::child(index - 1);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == map()->cursorItem())
            return 0;
        // The base class counts without the cursor's cell, so its results move up by one, the
        // reverse of child(). Its -1 for a stranger must stay -1, or it would pass for index 0,
        // the cursor's cell.
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + 1;
    }

    QAccessibleInterface* focusChild() const override
    {
        return map()->hasFocus() ? child(0) : nullptr;
    }

    // The cursor's cell holds the focus, so that a screen reader that is told the map took
    // it speaks the cell, not the map.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

    bool isValid() const override
    {
        return QAccessibleWidget::isValid() && !map()->isTakingFocus();
    }

private:
    MapSurface* map() const { return static_cast<MapSurface*>(widget()); }
};

// Answers for these two class names only; null lets Qt go on to its other factories.
QAccessibleInterface* mapFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String(MapSurface::staticMetaObject.className()))
        return new MapInterface(static_cast<MapSurface*>(object));
    if (key == QLatin1String(MapCursorCell::staticMetaObject.className()))
        return new CellInterface(static_cast<MapCursorCell*>(object));
    return nullptr;
}

} // namespace

MapCursorCell::MapCursorCell(MapSurface* map)
    : QObject(map)
{
    setObjectName(QStringLiteral("cursor"));
}

// The cast holds because the constructor takes nothing but a MapSurface as parent; an item must
// not be given another parent.
MapSurface* MapCursorCell::map() const { return static_cast<MapSurface*>(parent()); }

bool MapCursorCell::isCurrent() const { return map()->cursorItem() == this; }

QPoint MapCursorCell::cell() const { return isCurrent() ? map()->cursorCell() : m_cell; }

QString MapCursorCell::name() const
{
    return isCurrent() ? map()->describeCell(map()->cursorCell()) : m_name;
}

void MapCursorCell::keep(QPoint cell, const QString& name)
{
    m_cell = cell;
    m_name = name;
}

MapSurface::MapSurface(QWidget* parent)
    : QWidget(parent)
    , m_picture(kWidth, kHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("PB"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before a paint, so paintEvent has to cover the whole
    // exposed area, which the picture does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A new QImage holds undefined pixels until it is filled.
    m_picture.fill(QColor::fromRgb(kGroundColour));
    installFactoryOnce<mapFactory>();
    for (MapCursorCell*& item : m_cursorItems)
        item = new MapCursorCell(this);
    respeak(this);
}

QPointF MapSurface::pixelOfCell(QPoint cell)
{
    // The middle of a cut-off cell may lie beyond the surface: an x of 512 would come back as 508,
    // the last column of pixels.
    const int middle = kCellPixels / 2;
    return {double(std::min(cell.x() * kCellPixels + middle, kWidth - 1)),
            double(std::min(cell.y() * kCellPixels + middle, kHeight - 1))};
}

void MapSurface::setCellDescriber(std::function<QString(QPoint cell)> describe)
{
    m_describe = std::move(describe);
}

QString MapSurface::describeCell(QPoint cell) const
{
    // Counted from 1, as a player counts.
    const QString place = QCoreApplication::translate("MapSurface", "Column %1, row %2")
                              .arg(cell.x() + 1)
                              .arg(cell.y() + 1);
    if (!m_describe)
        return place;
    // Both texts go in with one arg call, so a percent sign and digit in the description are not
    // taken for a placeholder.
    return QCoreApplication::translate("MapSurface", "%1: %2",
                                       "a cell's place, then what stands there")
        .arg(place, m_describe(cell));
}

void MapSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Scaled screens get whole pixels, never a blur: the default transform is nearest-neighbour.
    painter.drawImage(event->rect(), m_picture, event->rect());
    if (!m_cursorShown)
        return;
    // Magenta, which no tile's picture holds, so the outside ring stands out on every tile
    // and on grass; black inside it keeps the ring apart from a bright picture.
    const QRect outline = cellRect(m_cursor);
    painter.setPen(QColor(kCursorOutside));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1.
    // The inner ring starts one pixel further in and ends one sooner, hence 1 and -2.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(kCursorInside));
    painter.drawRect(outline.adjusted(1, 1, -2, -2));
}

void MapSurface::mousePressEvent(QMouseEvent* event)
{
    // The cursor moves before the signal goes out, so a receiver that asks for cursorCell() finds
    // the cell under the pointer.
    followPointer(event->position());
    emit pressed(event->position());
}

void MapSurface::mouseMoveEvent(QMouseEvent* event)
{
    followPointer(event->position());
    emit moved(event->position());
}

void MapSurface::followPointer(QPointF position)
{
    // Hidden before m_cursor changes, because the repaint is asked for the cell m_cursor names;
    // the other way round the old outline would stay on screen.
    setCursorShown(false);
    // Rounded down, not toward zero: a drag to x = -0.5 gives column -1, which is off the map,
    // where a plain int() would give column 0. Off the map the cursor keeps its last cell.
    const QPoint cell(int(std::floor(position.x() / kCellPixels)),
                      int(std::floor(position.y() / kCellPixels)));
    if (isOnMap(cell.x(), cell.y()))
        m_cursor = cell;
}

void MapSurface::keyPressEvent(QKeyEvent* event)
{
    if (!isPlainKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    for (const CursorKey& step : kCursorKeys) {
        if (step.key != key)
            continue;
        // At an edge the clamped cell may be the one the cursor is in already; the step is still
        // reported and announced.
        moveCursor({std::clamp(m_cursor.x() + step.columns, 0, kMapColumns - 1),
                    std::clamp(m_cursor.y() + step.rows, 0, kMapRows - 1)});
        return;
    }
    if (std::find(std::begin(kPressKeys), std::end(kPressKeys), key) != std::end(kPressKeys)) {
        setCursorShown(true);
        // Taken before the signal, since a receiver may change what stands in the cell. Only a
        // changed text is announced, so a press that alters nothing leaves the focus where it is;
        // without a describer the text is the place alone and stays the same.
        const QString before = describeCell(m_cursor);
        emit pressed(pixelOfCell(m_cursor));
        if (describeCell(m_cursor) != before)
            announceCursor(m_cursor, before);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MapSurface::moveCursor(QPoint cell)
{
    if (m_cursorShown)
        update(cellRect(m_cursor));
    const QPoint before = m_cursor;
    // The old cell is described before the cursor leaves it and before moved goes out, so the item
    // giving up the focus keeps the words that were true until then.
    const QString spokenBefore = describeCell(before);
    m_cursor = cell;
    setCursorShown(true);
    // Needed although setCursorShown repaints too: that returns early when the cursor was showing
    // before the step.
    update(cellRect(m_cursor));
    emit moved(pixelOfCell(m_cursor));
    announceCursor(before, spokenBefore);
}

void MapSurface::setCursorShown(bool shown)
{
    if (m_cursorShown == shown)
        return;
    m_cursorShown = shown;
    update(cellRect(m_cursor));
}

void MapSurface::announceCursor(QPoint before, const QString& spokenBefore)
{
    // Must come before the switch: cursorItem() is still the item that loses the focus. Afterwards
    // the other one is current and takes its name and place from the cursor.
    cursorItem()->keep(before, spokenBefore);
    m_focusedItem = 1 - m_focusedItem;
    QAccessibleEvent renamed(cursorItem(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    if (hasFocus())
        sendCursorFocus();
}

void MapSurface::sendCursorFocus()
{
    QAccessibleEvent focused(cursorItem(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

// Nothing on the surface shows the focus, so unlike QWidget's these repaint nothing.
void MapSurface::focusInEvent(QFocusEvent*)
{
    // One call due at a time: focus that comes and goes before it runs is told of once.
    if (m_takingFocus)
        return;
    m_takingFocus = true;
    // Queued, so the flag stays set until control is back in the event loop and Qt's own focus
    // event is past. The focus may have gone again by then, hence the second look at hasFocus().
    // With the map as context, the call is dropped if the map is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_takingFocus = false;
            if (hasFocus())
                sendCursorFocus();
        },
        Qt::QueuedConnection);
}

void MapSurface::focusOutEvent(QFocusEvent*) {}

} // namespace tessara
