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

struct Output {
    const char *file;
    int width, height;
    Format format;
    std::function<QImage()> draw;
};

} // namespace

int main(int argc, char **argv) {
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
        {"keyboard.jpg", 728, 276, Format::ProgressiveJpeg, drawKeyboardPicture},
        {"flags.png", 1221, 81, Format::Png, drawFlagStrip},
        {"search.jpg", 200, 500, Format::ProgressiveJpeg, drawSearchColumn},
        {"tiles.bmp", 355, 85, Format::Bmp, drawBottomTiles},
        {"heart.jpg", 48, 48, Format::Jpeg, drawHeart},
        {"question.jpg", 41, 41, Format::Jpeg, drawQuestionMark},
        {"active.bmp", 31, 31, Format::Bmp, drawActiveGlyph},
        {"notactive.bmp", 32, 32, Format::Bmp, drawNotActiveGlyph},
        {"about.bmp", 48, 48, Format::Bmp, drawAboutGlyph},
        {"banner.bmp", 430, 90, Format::Bmp, drawMakerBanner},
        {"emblem.jpg", 204, 204, Format::Jpeg, drawEmblem},
        {"aboutbanner.jpg", 430, 83, Format::Jpeg, drawAboutBanner},
        {"icon.png", 48, 48, Format::Png, [] { return drawIcon(48); }},
        {"icon-256.png", 256, 256, Format::Png, [] { return drawIcon(256); }},
    };

    for (const Output &o : outputs) {
        const QString file = QString::fromLatin1(o.file);
        const QImage image = o.draw();
        if (image.size() != QSize(o.width, o.height)) {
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
    return draw::failed() ? 1 : 0;
}
