// Writes the Windows main icon from the drawn 48 x 48 icon: one image in 256 colours, stored as
// an icon file holds it (a bitmap with its palette and an all-opaque mask), which every Windows
// version and every resource compiler reads.
//
// Usage: make_icon <icon.png> <out.ico>

#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

constexpr int Side = 48;
constexpr int PaletteSize = 256;

void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

QByteArray iconFile(const QImage &indexed)
{
    const int maskRowBytes = ((Side + 31) / 32) * 4; // rows of 1-bit pixels padded to 32 bits
    const quint32 imageBytes = 40 + PaletteSize * 4 + Side * Side + maskRowBytes * Side;

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, 1); // one image
    out.append(char(Side));
    out.append(char(Side));
    out.append(char(0)); // 0 stands for 256 colours
    out.append(char(0));
    put16(out, 1); // planes
    put16(out, 8); // bits per pixel
    put32(out, imageBytes);
    put32(out, 6 + 16); // the image follows the one directory entry

    put32(out, 40);       // header size
    put32(out, Side);     // width
    put32(out, Side * 2); // height of the colour bitmap and the mask together
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // uncompressed
    put32(out, Side * Side + maskRowBytes * Side);
    put32(out, 0);
    put32(out, 0);
    put32(out, PaletteSize);
    put32(out, 0);

    const QList<QRgb> colours = indexed.colorTable();
    for (int i = 0; i < PaletteSize; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    // Bitmaps run bottom-up; a row of 48 one-byte pixels needs no padding.
    for (int y = Side - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char *>(indexed.constScanLine(y)), Side);
    out.append(QByteArray(maskRowBytes * Side, '\0'));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon <icon.png> <out.ico>\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull() || image.size() != QSize(Side, Side)) {
        std::fprintf(stderr, "make_icon: %s is not a %d x %d picture\n", argv[1], Side, Side);
        return 1;
    }
    // The icon is opaque: a transparent pixel would show the palette's colour, so flatten on white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            flat.setPixel(x, y,
                          qRgb((qRed(p) * a + 255 * (255 - a)) / 255, (qGreen(p) * a + 255 * (255 - a)) / 255,
                               (qBlue(p) * a + 255 * (255 - a)) / 255));
        }
    }
    const QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(iconFile(indexed)) < 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
