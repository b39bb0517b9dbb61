#pragma once

#include <QKeySequence>
#include <QLabel>

namespace tessara {

// A plain text label that acts as a command: a press and release over it is a click, and
// so is Space or Return while it has the keyboard. Only Tab gives it the keyboard, so a
// pointer player never sees it change; while it has it, a dotted frame shows around it. A
// screen reader meets it as a button with a press action.
class CommandLabel : public QLabel {
    Q_OBJECT
public:
    CommandLabel(const QString& text, QWidget* parent);

    // The keys that run the same command from anywhere in the window, as a screen reader
    // tells them; the window handles them.
    void setShortcut(const QKeySequence& keys) { m_shortcut = keys; }
    QKeySequence shortcut() const { return m_shortcut; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QKeySequence m_shortcut;
};

} // namespace tessara
