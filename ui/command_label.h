#pragma once

#include <QLabel>

namespace tessara {

// A plain text label that acts as a command: a press and release over it is a click.
class CommandLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tessara
