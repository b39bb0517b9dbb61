#include "ui/sprites.h"

#include <QString>

#include <algorithm>
#include <array>

namespace tessara {

namespace {

struct PictureName {
    std::string_view name;
    bool mask;
};

// Every picture compiled into the program, under ":/sprites/<name>".
constexpr std::array<PictureName, 33> kPictures = {{
    {"Pp(0)", false}, {"PpM(5)", true}, {"R1", false},  {"R2", false},  {"R3", false},
    {"R4", false},    {"R5", false},    {"R6", false},  {"R1M", true},  {"R2M", true},
    {"R3M", true},    {"R4M", true},    {"R5M", true},  {"R6M", true},  {"PR1", false},
    {"PR1M", true},   {"PR2", false},   {"PR2M", true}, {"PD1", false}, {"PD2", false},
    {"PDM", true},    {"M1", false},    {"M2", false},  {"M3", false},  {"M4", false},
    {"M5", false},    {"M6", false},    {"M1M", true},  {"M2M", true},  {"M3M", true},
    {"M4M", true},    {"M5M", true},    {"M6M", true},
}};

QImage load(const PictureName& picture)
{
    const QString path = QStringLiteral(":/sprites/") +
                         QString::fromLatin1(picture.name.data(), qsizetype(picture.name.size()));
    const QImage stored(path);
    // The map copies sprites as 32-bit words straight from their bits, and the masks are
    // 1-bit by nature; whatever the reader hands back is brought to those formats once.
    return picture.mask ? stored.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                        : stored.convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QImage& Sprites::picture(std::string_view name)
{
    const auto known = std::find_if(kPictures.begin(), kPictures.end(),
                                    [name](const PictureName& p) { return p.name == name; });
    if (known == kPictures.end())
        return m_none;
    auto [entry, added] = m_loaded.try_emplace(known->name);
    if (added)
        entry->second = load(*known);
    return entry->second;
}

QPixmap gameLogo() { return QPixmap(QStringLiteral(":/logo/logo")); }

} // namespace tessara
