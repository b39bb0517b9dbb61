#pragma once

#include <QImage>

#include <map>
#include <string_view>

namespace tessara {

// The map's pictures, looked up by the names in the tile catalogue's sprite and mask
// columns ("Pp(0)", "R1M", "PDM", ...). Loaded on first use.
class Sprites {
public:
    // The picture as stored (sprites RGB32, masks 1-bit Format_Mono); a null QImage for a
    // name the catalogue does not give. The reference stays valid as long as this lives.
    const QImage& picture(std::string_view name);

private:
    // Keyed by the catalogue's own names, so the keys outlive every lookup.
    std::map<std::string_view, QImage> m_loaded;
    QImage m_none;
};

} // namespace tessara
