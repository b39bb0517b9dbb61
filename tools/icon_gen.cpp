// Writes the game's window icon at the sizes a desktop's menus and docks ask for.
//
//   tessara_icon_gen ICON.xpm OUTDIR SIZE...
//
// Each SIZE must be a whole multiple of the icon's own size; OUTDIR/SIZE.png is the icon
// with every pixel repeated SIZE / width times across and down, so the pixel art stays as
// sharp as it is drawn and no colour appears that the icon does not have.

#include <QImage>

#include <cstdio>
#include <string>

namespace {

QImage enlarged(const QImage& icon, int factor)
{
    QImage out(icon.width() * factor, icon.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, icon.pixel(x / factor, y / factor));
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.xpm OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const QImage icon =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "%s: %s is not a square picture\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        if (size <= 0 || size % icon.width() != 0) {
            std::fprintf(stderr, "%s: %d is not a multiple of %d\n", argv[0], size, icon.width());
            return 1;
        }
        const QString file = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1.png").arg(size);
        if (!enlarged(icon, size / icon.width()).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
