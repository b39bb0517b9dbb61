#pragma once

#include <QRect>
#include <Qt>

#include <functional>
#include <span>

class QWidget;

namespace tessara {

// What a row of a window's layout table makes.
enum class ControlKind {
    Window,   // the window itself: its name, its caption (the text) and its fixed size
    Fill,     // a rectangle filled and outlined in the row's paint
    Outline,  // a one-pixel outline in the text colour; a line where it is one pixel wide
    Label,    // plain text in the row's font, alignment and paint
    Command,  // a CommandLabel: plain text that acts as a command
    Button,   // a push button
    Picture,  // a label inside a one-pixel box, which the window gives its picture
    Progress, // a progress bar without text, which the window gives its range
    Own,      // a control of a kind of the window's own, made by the window's maker
};

// The game's type faces: the window font (Verdana 8.25 pt) plain, bold or underlined, the
// bold one of the main window's bottom bar, and the title's.
enum class TextFont { Regular, Bold, Underlined, Bar, Title };

// What fills a shape or lies behind a label: nothing (the window shows through), the
// desktop's face colour, or the grey of the main window's bars.
enum class Paint { Clear, Face, Grey };

// A control's name: its objectName, or in a control array ("Sel(3)") the array's name and
// the control's index in it.
struct ControlName {
    constexpr ControlName(const char* name, int index = -1)
        : name(name)
        , index(index)
    {}

    const char* name;
    int index; // -1 outside an array
};

// One control of a window, as its layout table gives it. The geometry is in pixels of the
// parent's client area; a row without a size places a control that sizes itself.
struct ControlRow {
    ControlKind kind = ControlKind::Window;
    ControlName name{""};
    QRect geometry;
    // The caption, a label's text, a button's: English, shown in the player's language when
    // it is marked QT_TRANSLATE_NOOP under the window's name as its context.
    const char* text = "";
    // A label wears it; any other control keeps the window's unless its row names another.
    TextFont font = TextFont::Regular;
    Qt::Alignment alignment = Qt::AlignLeft; // of a label, always at the top
    Paint paint = Paint::Clear;              // of a label or a filled shape
};

// Makes the control of an Own row as a child of parent; the builder then names and places it.
using OwnControlMaker = std::function<QWidget*(const ControlRow& row, QWidget* parent)>;

// Makes the control of row as a child of parent, named and placed by the row, and returns
// it; a Window row sets up parent itself and returns it. makeOwn makes an Own row's control.
QWidget* addControl(QWidget* parent, const ControlRow& row, const OwnControlMaker& makeOwn = {});

// Makes the controls of rows as children of window in table order, so a later row lies
// above an earlier one. Find them again by name.
void addControls(QWidget* window, std::span<const ControlRow> rows,
                 const OwnControlMaker& makeOwn = {});

} // namespace tessara
