// Writes the game's icon at the sizes a desktop's menus and docks ask for.
//
//   tessara_icon_gen OUTDIR SIZE... -- DRAWING.xpm...
//
// The drawings are square pictures of the same icon, each drawn for its own size.
// OUTDIR/SIZE.png is the largest drawing whose size divides SIZE, with every pixel repeated
// SIZE / width times across and down, so the pixel art stays as sharp as it is drawn and
// no colour appears that the drawing does not have. A size that no drawing divides is an
// error: it could only be made by a blurring scale.

#include <QImage>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
    int separator = 2;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (separator == 2 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE... -- DRAWING.xpm...\n", argv[0]);
        return 2;
    }
    std::vector<QImage> drawings;
    for (int i = separator + 1; i < argc; ++i) {
        QImage drawing =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (drawing.isNull() || drawing.width() != drawing.height()) {
            std::fprintf(stderr, "%s: %s is not a square picture\n", argv[0], argv[i]);
            return 1;
        }
        drawings.push_back(std::move(drawing));
    }
    for (int i = 2; i < separator; ++i) {
        const int size = std::stoi(argv[i]);
        const QImage* best = nullptr;
        for (const QImage& drawing : drawings)
            if (size > 0 && size % drawing.width() == 0 &&
                (best == nullptr || drawing.width() > best->width()))
                best = &drawing;
        if (best == nullptr) {
            std::fprintf(stderr, "%s: no drawing divides %d\n", argv[0], size);
            return 1;
        }
        const QString file = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1.png").arg(size);
        if (!enlarged(*best, size / best->width()).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
