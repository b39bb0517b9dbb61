/*
 * Builds a window's controls from table rows. addControls hands each row to addControl, which has
 * make create the widget for the row's kind, then names and places it. A Window row sets up the
 * given widget instead and returns early. Translations are looked up under the window's object
 * name, so unless the window is already named, its row must come before the rows with text.
 */
#include "widgets/control_table.h"

#include "widgets/command_label.h"
#include "widgets/fonts.h"
#include "widgets/shape_widget.h"
#include "widgets/window_look.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

namespace tessara {

namespace {

constexpr QRgb kBarGrey = qRgb(128, 128, 128);

QFont fontOf(TextFont font)
{
    switch (font) {
    case TextFont::Regular:
        return gameFont();
    case TextFont::Bold:
        return gameFont(kWindowFontPixels, FontStyle::Bold);
    case TextFont::Underlined:
        return gameFont(kWindowFontPixels, FontStyle::Underlined);
    case TextFont::Bar:
        return gameFont(kBarFontPixels, FontStyle::Bold);
    case TextFont::Title:
        return gameFont(kTitleFontPixels, FontStyle::Bold);
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // of a missing case.
    return gameFont();
}

std::optional<QColor> colourOf(Paint paint, const QWidget* parent)
{
    switch (paint) {
    case Paint::Clear:
        return std::nullopt;
    case Paint::Face:
        return faceColour(parent);
    case Paint::Grey:
        return QColor(kBarGrey);
    }
    return std::nullopt;
}

// Only a negative index means no array: "Sel" with index 0 becomes "Sel(0)", with -1 plain "Sel".
QString nameOf(const ControlName& name)
{
    const QString array = QString::fromLatin1(name.name);
    return name.index < 0 ? array : QStringLiteral("%1(%2)").arg(array).arg(name.index);
}

void setUpLabel(QLabel* label, const ControlRow& row)
{
    label->setFont(fontOf(row.font));
    label->setAlignment(row.alignment | Qt::AlignTop);
    // Without this QLabel guesses the format, and a text that looks like markup would lose its
    // tags.
    label->setTextFormat(Qt::PlainText);
    // An opaque label hides what lies beneath it, as the layout intends.
    if (const std::optional<QColor> colour = colourOf(row.paint, label))
        fillWith(label, *colour);
}

// A window system may still resize a fixed-size window: a kiosk or tiling compositor makes
// every top-level window fullscreen, and Qt 6.8 on Wayland then takes the screen's size,
// stretching the layout with its controls in one corner. A fullscreen window may stay
// smaller (xdg-shell: the compositor centres it), so the window asks for its size back.
class SizeKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because setUpWindow installs the filter on a widget only.
        auto* window = static_cast<QWidget*>(watched);
        // setFixedSize made the maximum size the wanted one. The resize is queued to run after the
        // present event is handled, and is dropped if the window is destroyed first. It brings
        // another Resize event, whose size now matches, so the exchange ends there.
        if (event->type() == QEvent::Resize && window->size() != window->maximumSize())
            QMetaObject::invokeMethod(
                window, [window] { window->resize(window->maximumSize()); }, Qt::QueuedConnection);
        return false;
    }
};

// A row's text in the player's language; the context is the name of the window it is on.
QString textOf(const ControlRow& row, const QWidget* window)
{
    // The first character is read here, so a row's text may be empty but not null.
    if (*row.text == '\0')
        return {};
    return QCoreApplication::translate(window->objectName().toLatin1().constData(), row.text);
}

void setUpWindow(QWidget* window, const ControlRow& row)
{
    // The name comes first because textOf, on the next line, uses it as the translation context.
    window->setObjectName(nameOf(row.name));
    window->setWindowTitle(textOf(row, window));
    window->setWindowIcon(gameIcon());
    window->setFixedSize(row.geometry.size());
    // The window owns the filter as its child, so both go together.
    window->installEventFilter(new SizeKeeper(window));
    window->setFont(gameFont());
    fillWithFaceColour(window);
}

QWidget* make(QWidget* parent, const ControlRow& row, const OwnControlMaker& makeOwn)
{
    // A Window row's text waits for setUpWindow, since the window may have no name to look it up
    // under yet.
    const QString text =
        row.kind == ControlKind::Window ? QString() : textOf(row, parent->window());
    const QString name = nameOf(row.name);
    switch (row.kind) {
    case ControlKind::Window:
        setUpWindow(parent, row);
        return parent;
    case ControlKind::Fill: {
        // With Clear paint both the fill and the outline come out transparent, so the shape shows
        // nothing.
        const std::optional<QColor> colour = colourOf(row.paint, parent);
        return new ShapeWidget(name, row.geometry, colour, colour.value_or(Qt::transparent),
                               parent);
    }
    case ControlKind::Outline:
        return new ShapeWidget(name, row.geometry, std::nullopt,
                               parent->palette().color(QPalette::WindowText), parent);
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        setUpLabel(label, row);
        return label;
    }
    case ControlKind::Command: {
        auto* command = new CommandLabel(text, parent);
        setUpLabel(command, row);
        return command;
    }
    case ControlKind::Button:
        return new QPushButton(text, parent);
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setFrameShape(QFrame::Box);
        picture->setLineWidth(1);
        return picture;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Own:
        // A table with an Own row needs a maker: calling an empty std::function throws, and
        // addControl uses the result without a null check.
        return makeOwn(row, parent);
    }
    return nullptr;
}

} // namespace

QWidget* addControl(QWidget* parent, const ControlRow& row, const OwnControlMaker& makeOwn)
{
    QWidget* control = make(parent, row, makeOwn);
    // Going on would apply the row's position to the window itself and move it.
    if (row.kind == ControlKind::Window)
        return control;
    control->setObjectName(nameOf(row.name));
    // A size is empty when either side is zero or less, so a row of 80 by 0 is only moved and its
    // width is not used.
    if (row.geometry.size().isEmpty())
        control->move(row.geometry.topLeft());
    else
        control->setGeometry(row.geometry);
    const bool label = row.kind == ControlKind::Label || row.kind == ControlKind::Command;
    // Labels got their font in setUpLabel, Regular included; other controls inherit the window's
    // font unless the row names another.
    if (!label && row.font != TextFont::Regular)
        control->setFont(fontOf(row.font));
    return control;
}

// Nothing here calls show, so controls added to a window already on the screen stay hidden until
// they are shown.
void addControls(QWidget* window, std::span<const ControlRow> rows, const OwnControlMaker& makeOwn)
{
    for (const ControlRow& row : rows)
        addControl(window, row, makeOwn);
}

} // namespace tessara
