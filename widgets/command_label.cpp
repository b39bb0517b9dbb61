/*
 * Turns a text label into a button for mouse, keyboard, shortcut and screen reader. These paths
 * all end in the same clicked() signal, so a listener connects once. The constructor installs the
 * accessibility factory before it calls respeak, so the interface built next can come from that
 * factory.
 */
#include "widgets/command_label.h"

#include "widgets/accessible.h"
#include "widgets/keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace tessara {

namespace {

QAccessibleInterface* commandFactory(const QString& key, QObject* object)
{
    // Null passes the question on, so classes with other names keep their own interfaces.
    if (key != QLatin1String(CommandLabel::staticMetaObject.className()))
        return nullptr;
    auto* command = static_cast<CommandLabel*>(object);
    // The keys are read at each question, so a later setShortcut is told too.
    return new AccessibleControl(
        command, QAccessible::Button, [command] { emit command->clicked(); },
        [command] { return command->shortcut().toString(QKeySequence::NativeText); });
}

} // namespace

CommandLabel::CommandLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text);
    installFactoryOnce<commandFactory>();
    respeak(this);
}

void CommandLabel::setShortcut(const QKeySequence& keys)
{
    if (!m_shortcut) {
        // Qt's own shortcut, of the label's window: it works whichever control of the window
        // has the keyboard, and none of them sees the keys.
        m_shortcut = new QShortcut(this);
        // Connected only when the shortcut is made: changing the keys later cannot make one press
        // click twice.
        connect(m_shortcut, &QShortcut::activated, this, &CommandLabel::clicked);
    }
    m_shortcut->setKey(keys);
}

QKeySequence CommandLabel::shortcut() const
{
    return m_shortcut ? m_shortcut->key() : QKeySequence();
}

void CommandLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Dragging off the label before letting go drops the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void CommandLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Ctrl+Return goes on to QLabel, while the number pad's Enter clicks.
    if (isPlainKey(*event) &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CommandLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height: a 50 by 13 label
    // needs 49 by 12.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tessara
