// Draws every picture of the two windows into one folder, in the form the program loads.
//
//   draw_pictures <output folder>
//
// The build runs it (QT_QPA_PLATFORM=offscreen) and embeds what it writes; to redraw by hand,
// `cmake --build <build dir> --target pictures`. It exits non-zero, writing nothing half-done
// silently, when any picture or part of one cannot be drawn.

#include "painting.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

enum class Format { Jpeg, ProgressiveJpeg, Png, Bmp };

struct Output
{
    const char *file;
    int width, height;
    Format format;
    std::function<QImage()> draw;
    bool twice; // also drawn at twice the size, as name@2x, for screens scaled by 2
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "draw_pictures: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    const Output outputs[] = {
        {"keyboard.jpg", 728, 276, Format::ProgressiveJpeg, drawKeyboardPicture, true},
        {"flags.png", 1221, 81, Format::Png, drawFlagStrip, true},
        {"search.jpg", 200, 500, Format::ProgressiveJpeg, drawSearchColumn, true},
        {"tiles.bmp", 355, 85, Format::Bmp, drawBottomTiles, true},
        {"heart.jpg", 48, 48, Format::Jpeg, drawHeart, true},
        {"question.jpg", 41, 41, Format::Jpeg, drawQuestionMark, true},
        {"active.bmp", 31, 31, Format::Bmp, drawActiveGlyph, true},
        {"notactive.bmp", 32, 32, Format::Bmp, drawNotActiveGlyph, true},
        {"about.bmp", 48, 48, Format::Bmp, drawAboutGlyph, true},
        {"banner.bmp", 430, 90, Format::Bmp, drawMakerBanner, true},
        {"emblem.jpg", 204, 204, Format::Jpeg, drawEmblem, true},
        {"aboutbanner.jpg", 430, 83, Format::Jpeg, drawAboutBanner, true},
        {"icon.png", 48, 48, Format::Png, [] { return drawIcon(48); }, false},
        {"icon-256.png", 256, 256, Format::Png, [] { return drawIcon(256); }, false},
    };

    for (const int scale : {1, 2}) {
        draw::setScale(scale);
        for (const Output &o : outputs) {
            if (scale == 2 && !o.twice)
                continue;
            QString file = QString::fromLatin1(o.file);
            if (scale == 2)
                file.insert(file.lastIndexOf(u'.'), QStringLiteral("@2x"));
            const QImage image = o.draw();
            if (image.size() != QSize(o.width, o.height) * scale) {
                draw::fail(
                    QStringLiteral("%1 came out %2 x %3").arg(file).arg(image.width()).arg(image.height()));
                continue;
            }
            const QString path = out.filePath(file);
            switch (o.format) {
            case Format::Jpeg:
                draw::saveJpeg(image, path, false);
                break;
            case Format::ProgressiveJpeg:
                draw::saveJpeg(image, path, true);
                break;
            case Format::Png:
                draw::savePng(image, path);
                break;
            case Format::Bmp:
                draw::saveBmp(image, path);
                break;
            }
        }
    }
    return draw::failed() ? 1 : 0;
}
