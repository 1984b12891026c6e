// Draws every picture of the two windows into one folder, in the form the program loads.
//
//   draw_pictures <output folder>
//
// The build runs it (QT_QPA_PLATFORM=offscreen) and embeds what it writes; to redraw by hand,
// `cmake --build <build dir> --target pictures`. It exits non-zero, writing nothing half-done
// silently, when any picture or part of one cannot be drawn.

#include "painting.h"
#include "pictures.h"

#include "res/picturetable.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

using pictures::Id;

QImage drawPicture(Id id, int width)
{
    switch (id) {
    case Id::Keyboard:
        return drawKeyboardPicture();
    case Id::Flags:
        return drawFlagStrip();
    case Id::SearchColumn:
        return drawSearchColumn();
    case Id::BottomTiles:
        return drawBottomTiles();
    case Id::Heart:
        return drawHeart();
    case Id::QuestionMark:
        return drawQuestionMark();
    case Id::ActiveGlyph:
        return drawActiveGlyph();
    case Id::NotActiveGlyph:
        return drawNotActiveGlyph();
    case Id::AboutGlyph:
        return drawAboutGlyph();
    case Id::MakerBanner:
        return drawMakerBanner();
    case Id::Emblem:
        return drawEmblem();
    case Id::AboutBanner:
        return drawAboutBanner();
    case Id::Icon:
    case Id::LargeIcon:
        return drawIcon(width);
    }
    return {};
}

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

    for (const int scale : {1, 2}) {
        draw::setScale(scale);
        for (const pictures::Picture &o : pictures::Pictures) {
            if (scale == 2 && !o.twice)
                continue;
            QString file = QString::fromLatin1(o.file);
            if (scale == 2)
                file.insert(file.lastIndexOf(u'.'), QStringLiteral("@2x"));
            const QImage image = drawPicture(o.id, o.width);
            if (image.size() != QSize(o.width, o.height) * scale) {
                draw::fail(
                    QStringLiteral("%1 came out %2 x %3").arg(file).arg(image.width()).arg(image.height()));
                continue;
            }
            const QString path = out.filePath(file);
            switch (o.format) {
            case pictures::Format::Jpeg:
                draw::saveJpeg(image, path, false);
                break;
            case pictures::Format::ProgressiveJpeg:
                draw::saveJpeg(image, path, true);
                break;
            case pictures::Format::Png:
                draw::savePng(image, path);
                break;
            case pictures::Format::Bmp:
                draw::saveBmp(image, path);
                break;
            }
        }
    }
    return draw::failed() ? 1 : 0;
}
