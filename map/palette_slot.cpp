#include "map/palette_slot.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace tessara {

namespace {
constexpr int kBorder = 2;
}

PaletteSlot::PaletteSlot(int index, QPoint position, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Sel(%1)").arg(index));
    move(position);
    fitToPicture();
}

void PaletteSlot::setPicture(const QImage& picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

void PaletteSlot::setBordered(bool bordered)
{
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    fitToPicture();
    // Grown, the slot reaches over the edges of the slots beside and below it, which were
    // made later and so lie above it: its border must show whole on every side.
    if (bordered)
        raise();
    update();
}

void PaletteSlot::fitToPicture()
{
    const int extra = m_bordered ? 2 * kBorder : 0;
    setFixedSize(m_picture.width() + extra, m_picture.height() + extra);
}

void PaletteSlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int offset = m_bordered ? kBorder : 0;
    if (m_bordered)
        qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true);
    painter.drawImage(offset, offset, m_picture);
}

void PaletteSlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

} // namespace tessara
