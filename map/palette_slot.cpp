/*
 * Shows one tile's picture as a choosable slot, reports clicks by its index and describes itself
 * to screen readers from the tile catalogue. Picture and border together set the widget's fixed
 * size, so a change of either goes through fitToPicture before the repaint. The slot does not
 * choose itself: a click or a screen reader's press only emits clicked, and the look and the
 * checked state follow setBordered.
 */
#include "map/palette_slot.h"

#include "map/tile_catalogue.h"
#include "widgets/accessible.h"
#include "widgets/translated.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace tessara {

namespace {

// Serves both the size and the picture's offset, and matches the two-pixel frame that
// qDrawWinPanel draws.
constexpr int kBorder = 2;

class SlotInterface : public AccessibleControl {
public:
    explicit SlotInterface(PaletteSlot* slot)
        : AccessibleControl(slot, QAccessible::RadioButton,
                            [slot] { emit slot->clicked(slot->index()); })
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto* slot = static_cast<const PaletteSlot*>(widget());
        switch (t) {
        case QAccessible::Name:
            return slot->spokenName();
        case QAccessible::Description:
            return slot->spokenDescription();
        default:
            return AccessibleControl::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleControl::state();
        state.checkable = true;
        state.checked = static_cast<const PaletteSlot*>(widget())->isBordered();
        return state;
    }
};

QAccessibleInterface* slotFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String(PaletteSlot::staticMetaObject.className()))
        return nullptr;
    return new SlotInterface(static_cast<PaletteSlot*>(object));
}

} // namespace

PaletteSlot::PaletteSlot(int index, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Sel(%1)").arg(index));
    // There is no picture yet, so the slot is 0 x 0 until setPicture.
    fitToPicture();
    installFactoryOnce<slotFactory>();
    respeak(this);
}

void PaletteSlot::setPicture(const QImage& picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

void PaletteSlot::setBordered(bool bordered)
{
    // A repeated call must not raise the slot again or tell a screen reader of a change that did
    // not happen.
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    fitToPicture();
    // Grown, the slot reaches over the edges of the slots beside and below it, which were
    // made later and so lie above it: its border must show whole on every side.
    if (bordered)
        raise();
    update();
    QAccessible::State changed;
    // Marks which flag changed, not its new value, so it is true for unchecking as well. The value
    // is read from state(), which is why m_bordered is set first.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QString PaletteSlot::spokenName() const
{
    const TileInfo* tile = tileInfo(TileCode(m_index));
    if (!tile)
        return {};
    // The price as the palette's captions write it: "$1,000".
    return QCoreApplication::translate("PaletteSlot", "%1, %2", "a tile's name, then its price")
        .arg(translated("TileCatalogue", tile->name),
             QString::fromStdString(priceText(tile->price)));
}

QString PaletteSlot::spokenDescription() const
{
    const TileInfo* tile = tileInfo(TileCode(m_index));
    if (!tile)
        return {};
    if (!tile->look.empty())
        return translated("TileCatalogue", tile->look);
    // Tiles of one name without words for their looks are told apart by their place among
    // them.
    int place = 0;
    // Counts the codes that share the name, and those up to and including this one. Code 13, the
    // second of the Corporate codes 12 to 17, gives "2 of 6"; Park, alone in its name, gives an
    // empty text. Code 0 is not counted, so its slot gets an empty text too.
    int of = 0;
    for (int code = 1; code < kTileCodes; ++code) {
        if (TileCatalogue[std::size_t(code)].name != tile->name)
            continue;
        ++of;
        if (code <= m_index)
            ++place;
    }
    return of > 1 ? QCoreApplication::translate("PaletteSlot", "%1 of %2",
                                                "the tile's place among those of its name")
                        .arg(place)
                        .arg(of)
                  : QString();
}

void PaletteSlot::fitToPicture()
{
    // A border on both sides: a 13 x 13 picture makes a 17 x 17 slot, with the picture drawn from
    // (2, 2).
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
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // letting go outside the slot cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

} // namespace tessara
