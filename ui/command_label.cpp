/*
 * Emits clicked() when the left button is released over the label.
 */
#include "ui/command_label.h"

#include <QMouseEvent>

namespace tessara {

void CommandLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label still releases here, hence the bounds test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace tessara
