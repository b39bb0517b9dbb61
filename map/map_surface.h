#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>

namespace tessara {

class MapSurface;

// The cell under the keyboard cursor, as a screen reader meets it: the map's focused item,
// named by its place and what stands there, with a press action that builds there. The map
// has two and hands the focus from one to the other at every move and every change of what
// stands there: a screen reader speaks an object that takes the focus, but not one that
// keeps it under a new name, nor a new one of the same name and place as the last.
class MapCursorCell : public QObject {
    Q_OBJECT
public:
    explicit MapCursorCell(MapSurface* map);
    MapSurface* map() const;

    // Whether the cell is the one that has the focus while the map has it.
    bool isCurrent() const;
    // The cell's place and name: the cursor's, while it is current; else those it had as it
    // gave the focus up, which a screen reader may still ask for.
    QPoint cell() const;
    QString name() const;
    void keep(QPoint cell, const QString& name);

private:
    QPoint m_cell;
    QString m_name;
};

// PB: the map surface. It keeps the picture that GoDraw last painted and repaints from it,
// so nothing another window or the status line passed over is ever lost.
//
// It also takes the keyboard: the arrows, Home/End (first and last column) and Page Up/Page
// Down (top and bottom row) move a cursor from cell to cell, and each step is reported as a
// move of the pointer to a pixel of the new cell; Space and Return are reported as a press
// there. The cursor starts in the cell the pointer last moved over (the top-left one before
// that), shows as a two-colour outline once the keyboard has moved it, and goes as soon as
// the pointer moves over the map again. It is drawn over the picture, never into it.
class MapSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 509;
    static constexpr int kHeight = 433;

    explicit MapSurface(QWidget* parent);

    // The picture the surface shows, RGB32, as large as the surface; green until the first
    // GoDraw.
    QImage& picture() { return m_picture; }

    // The keyboard cursor's cell, column and row from 0, always on the grid.
    QPoint cursorCell() const { return m_cursor; }
    bool isCursorShown() const { return m_cursorShown; }

    // The pixel of a cell that the keyboard reports, on the surface as a pointer's would be:
    // its middle, or for the cells cut off at the right and bottom edges the last pixel
    // that shows of them.
    static QPointF pixelOfCell(QPoint cell);

    // Says what stands in a cell, for a screen reader; the surface knows nothing of the city.
    void setCellDescriber(std::function<QString(QPoint cell)> describe);
    QString describeCell(QPoint cell) const;

    // The cursor cell that has the focus while the map has it.
    MapCursorCell* cursorItem() const { return m_cursorItems.at(m_focusedItem); }
    // True only while Qt tells of the map taking the focus, which the cursor's cell takes.
    bool isTakingFocus() const { return m_takingFocus; }

signals:
    // Positions in pixels of the surface; a drag may report points off it.
    void pressed(QPointF position);
    void moved(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void followPointer(QPointF position);
    void setCursorShown(bool shown);
    void moveCursor(QPoint cell);
    // The other cursor cell takes the focus; the one that had it keeps the place and name given.
    void announceCursor(QPoint before, const QString& spokenBefore);
    void sendCursorFocus();

    QImage m_picture;
    QPoint m_cursor{0, 0};
    bool m_cursorShown = false;
    std::function<QString(QPoint cell)> m_describe;
    std::array<MapCursorCell*, 2> m_cursorItems{};
    std::size_t m_focusedItem = 0;
    // Qt tells of the map taking the focus right after focusInEvent, when it is the cursor's
    // cell that takes it: the map's interface is not valid for that moment, so a screen
    // reader is told of the cell alone (Qt 6.8 sends that focus from no object, which the
    // screen reader's AT-SPI library drops).
    bool m_takingFocus = false;
};

} // namespace tessara
