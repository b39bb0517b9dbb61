#include "ui/sprites.h"

#include "map/tile_catalogue.h"
#include "widgets/text.h"

#include <QString>

#include <optional>

namespace tessara {

namespace {

struct PictureName {
    std::string_view name; // the catalogue's own, so it outlives every lookup
    bool mask;
};

// The catalogue's sprite and mask columns say which pictures exist and which are masks;
// each is compiled in under ":/sprites/<name>".
std::optional<PictureName> catalogued(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    for (const TileInfo& tile : TileCatalogue) {
        if (tile.sprite == name)
            return PictureName{tile.sprite, false};
        if (tile.mask == name)
            return PictureName{tile.mask, true};
    }
    return std::nullopt;
}

QImage load(const PictureName& picture)
{
    const QString path = QStringLiteral(":/sprites/") + toQString(picture.name);
    const QImage stored(path);
    // The map copies sprites as 32-bit words straight from their bits, and the masks are
    // 1-bit by nature; whatever the reader hands back is brought to those formats once.
    return picture.mask ? stored.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                        : stored.convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QImage& Sprites::picture(std::string_view name)
{
    const std::optional<PictureName> known = catalogued(name);
    if (!known)
        return m_none;
    auto [entry, added] = m_loaded.try_emplace(known->name);
    if (added)
        entry->second = load(*known);
    return entry->second;
}

} // namespace tessara
