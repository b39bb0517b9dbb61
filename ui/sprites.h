#pragma once

#include <QImage>
#include <QPixmap>

#include <map>
#include <string_view>

namespace tessara {

// The game's pictures, looked up by name ("Pp(0)", "R1M", "PDM", ...). Loaded on first use.
class Sprites {
public:
    // The picture as stored (sprites RGB32, masks 1-bit Format_Mono); a null QImage for an
    // unknown name. The reference stays valid as long as this object lives.
    const QImage& picture(std::string_view name);

private:
    // Keyed by the names of the built-in picture table, so the keys outlive every lookup.
    std::map<std::string_view, QImage> m_loaded;
    QImage m_none;
};

QPixmap gameLogo(); // the title window's 220x165 picture

} // namespace tessara
