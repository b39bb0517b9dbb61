#pragma once

#include <QKeySequence>
#include <QLabel>

class QShortcut;

namespace tessara {

// A plain text label that acts as a command: a press and release over it is a click, and
// so is Space, Return or Enter while it has the keyboard, and its shortcut. Only Tab gives it the
// keyboard, so a pointer player never sees it change; while it has it, a dotted frame shows around
// it. A screen reader meets it as a button with a press action.
class CommandLabel : public QLabel {
    Q_OBJECT
public:
    CommandLabel(const QString& text, QWidget* parent);

    // Keys that click the label from anywhere in its window while the window is active, and
    // that a screen reader tells as the command's keys. None until set.
    void setShortcut(const QKeySequence& keys);
    QKeySequence shortcut() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QShortcut* m_shortcut = nullptr;
};

} // namespace tessara
