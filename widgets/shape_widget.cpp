#include "widgets/shape_widget.h"

#include <QPainter>

namespace tessara {

ShapeWidget::ShapeWidget(const QString& name, const QRect& geometry, std::optional<QColor> fill,
                         QColor outline, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_outline(outline)
{
    setObjectName(name);
    setGeometry(geometry);
    // Shapes are decoration: clicks go to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A filled shape covers all it holds, so the window beneath it is not painted again
    // each time a clear label over it changes.
    setAttribute(Qt::WA_OpaquePaintEvent, fill && fill->alpha() == 255);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill)
        painter.fillRect(rect(), *m_fill);
    painter.setPen(m_outline);
    painter.setBrush(Qt::NoBrush);
    if (width() == 1 || height() == 1)
        painter.fillRect(rect(), m_outline);
    else
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tessara
