/*
 * Turns shaped text into filled outlines, draws the motifs shared by several pictures, and encodes
 * finished images to disk. Text takes one main path: a font from makeFont goes to textPath, whose
 * outline fillPathIn shrinks if needed, places by its ink and fills. Two file-level variables
 * carry state between calls: the scale, which whiteCanvas reads, so setScale must run before a
 * canvas is made, and the failure flag. Problems are printed and remembered rather than thrown, so
 * drawing carries on and the caller has to ask failed() at the end.
 */
#include "painting.h"

#include <QFile>
#include <QGlyphRun>
#include <QImageWriter>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cstdio>

namespace draw {
namespace {
// Goes from false to true and is not reset, so a failure at scale 1 still counts after the scale 2
// pass.
bool s_failed = false;
int s_scale = 1;
} // namespace

void setScale(int scale)
{
    s_scale = scale;
}

QImage whiteCanvas(int width, int height)
{
    QImage image(width * s_scale, height * s_scale, QImage::Format_RGB32);
    // The ratio makes a QPainter on this image work in unscaled units: a 100 x 50 canvas at scale
    // 2 holds 200 x 100 pixels, yet x still runs from 0 to 100. image.size() reports the larger
    // figure.
    image.setDevicePixelRatio(s_scale);
    image.fill(Qt::white);
    return image;
}

// Control returns to the caller, which must itself skip or abandon whatever it could not draw.
void fail(const QString &what)
{
    std::fprintf(stderr, "draw_pictures: %s\n", qPrintable(what));
    s_failed = true;
}

bool failed()
{
    return s_failed;
}

static QFont makeFont(const QString &family, qreal pixelSize, int weight, bool italic)
{
    QFont f(family);
    // QFont takes whole pixel sizes, so 26.4 becomes 26; the size must round to at least 1.
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    // Outlines are filled with antialiasing; hinting would only distort them.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont naskh(qreal pixelSize, bool bold)
{
    return makeFont(QStringLiteral("Noto Naskh Arabic UI"), pixelSize, bold ? QFont::Bold : QFont::Normal,
                    false);
}

QFont arabicSans(qreal pixelSize, bool bold)
{
    return makeFont(QStringLiteral("Noto Sans Arabic UI"), pixelSize, bold ? QFont::Bold : QFont::Normal,
                    false);
}

QFont latin(qreal pixelSize, int weight, bool italic, const QString &family)
{
    return makeFont(family, pixelSize, weight, italic);
}

QPainterPath textPath(const QString &text, const QFont &font, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Keeps the shaping result after endLayout(), ready for glyphRuns() below.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        fail(QStringLiteral("no line for \"%1\"").arg(text));
        return {};
    }
    // Far wider than any text here, so the width never limits the line.
    line.setLineWidth(1e6);
    layout.endLayout();

    QPainterPath path;
    // Glyph positions count down from the top of the line. Taking the ascent off puts the baseline
    // at y = 0: with an ascent of 20, a glyph at (5, 20) moves to (5, 0), and ink above the
    // baseline has negative y.
    const qreal ascent = line.ascent();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        // Font fallback can split one line into several runs. A glyph index has meaning only in
        // its own font, so each outline must come from the font of its run.
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Index 0 is the font's missing-glyph shape. Skipping just that glyph lets the loop
            // report further missing ones in the same run of the tool.
            if (glyphs[i] == 0) {
                fail(QStringLiteral("no glyph for \"%1\" in %2").arg(text, raw.familyName()));
                continue;
            }
            path.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] - QPointF(0, ascent)));
        }
    }
    // Blank text rightly has no outline, so an empty path is an error only when there was
    // something to see.
    if (path.isEmpty() && !text.trimmed().isEmpty())
        fail(QStringLiteral("nothing drawn for \"%1\"").arg(text));
    // Joined Arabic letters overlap where they meet; the default odd-even rule would leave holes
    // at those overlaps.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// Common end of the two fillText functions. An outline without ink is skipped quietly, because
// textPath has already reported it if the text was not blank.
static void fillPathIn(QPainter &p, const QRectF &box, QPainterPath path, Qt::Alignment horizontal,
                       const QBrush &brush)
{
    QRectF ink = path.boundingRect();
    if (ink.isEmpty())
        return;
    // Capped at 1, so text shrinks but never grows. Ink of 60 x 20 in a 30 x 20 box gives min(1,
    // 0.5, 1) = 0.5 and comes out 30 x 10.
    const qreal scale = qMin(1.0, qMin(box.width() / ink.width(), box.height() / ink.height()));
    QTransform t;
    t.scale(scale, scale);
    path = t.map(path);
    // Measured again after scaling, since the offsets below must move the outline at its final
    // size.
    ink = path.boundingRect();
    qreal dx = box.center().x() - ink.center().x();
    if (horizontal & Qt::AlignLeft)
        dx = box.left() - ink.left();
    else if (horizontal & Qt::AlignRight)
        dx = box.right() - ink.right();
    const qreal dy = box.center().y() - ink.center().y();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path.translated(dx, dy));
    p.restore();
}

void fillTextCentred(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                     const QBrush &brush, Qt::LayoutDirection direction)
{
    fillPathIn(p, box, textPath(text, font, direction), Qt::AlignHCenter, brush);
}

void fillTextAligned(QPainter &p, const QRectF &box, Qt::Alignment horizontal, const QString &text,
                     const QFont &font, const QBrush &brush, Qt::LayoutDirection direction)
{
    fillPathIn(p, box, textPath(text, font, direction), horizontal, brush);
}

void fillColouredWord(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                      const QList<QColor> &colours)
{
    // Lay the word out once so the letters keep their kerning, then colour each letter's glyph.
    const QPainterPath whole = textPath(text, font);
    // The whole word is measured first, so that one transform serves all its letters and their
    // spacing survives.
    QRectF ink = whole.boundingRect();
    if (ink.isEmpty())
        return;
    const qreal scale = qMin(1.0, qMin(box.width() / ink.width(), box.height() / ink.height()));
    QTransform t;
    t.scale(scale, scale);
    ink = t.mapRect(ink);
    // QTransform applies the latest call first, so this shift happens before the scaling and has
    // to be divided by it. At scale 0.5, a move of 10 units in the box is entered as 20.
    t.translate((box.center().x() - ink.center().x()) / scale, (box.center().y() - ink.center().y()) / scale);

    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const qreal ascent = line.ascent();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Colour follows the character index, so a space uses up a turn too. With five colours, the
    // sixth character takes the first again. The list must not be empty, because its size is the
    // divisor.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(int(i), 1);
        QPainterPath letter;
        for (const QGlyphRun &run : runs) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                letter.addPath(
                    run.rawFont().pathForGlyph(glyphs[g]).translated(positions[g] - QPointF(0, ascent)));
        }
        p.setBrush(colours.at(i % colours.size()));
        p.drawPath(t.map(letter));
    }
    p.restore();
}

void parrot(QPainter &p, const QRectF &box)
{
    // Loaded on the first call and kept for later ones. If loading fails, each call reports it and
    // draws nothing.
    static QSvgRenderer renderer(QStringLiteral(":/art/parrot.svg"));
    if (!renderer.isValid()) {
        fail(QStringLiteral("the parrot drawing cannot be read"));
        return;
    }
    // Keep its proportions inside the box, standing on the box's bottom edge.
    const QSizeF natural = renderer.defaultSize();
    // Unlike text, the parrot may also be enlarged. A 100 x 100 drawing in a 60 x 40 box gets
    // scale 0.4 and stands 40 wide with 10 free on either side.
    const qreal scale = qMin(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF size = natural * scale;
    const QRectF target(box.left() + (box.width() - size.width()) / 2, box.bottom() - size.height(),
                        size.width(), size.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, target);
    p.restore();
}

void miniKeyboard(QPainter &p, const QRectF &box, const QColor &body, const QColor &key, bool cable)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure below derives from this unit, with lower limits on line widths and gaps so
    // that they stay visible in a small drawing.
    const qreal unit = box.width() / 15.0; // one key and its gap
    // The cable comes first, so the body's outline covers its root. It ends 4 units above the box,
    // room the caller has to leave free.
    if (cable) {
        QPainterPath wire;
        wire.moveTo(box.center().x(), box.top());
        wire.cubicTo(box.center().x(), box.top() - 2 * unit, box.center().x() + 3 * unit,
                     box.top() - 1.5 * unit, box.center().x() + 4 * unit, box.top() - 4 * unit);
        p.setPen(QPen(body.darker(160), qMax(1.0, unit * 0.35), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wire);
    }
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, body.lighter(115));
    shade.setColorAt(1, body.darker(115));
    p.setPen(QPen(body.darker(170), qMax(0.8, unit * 0.12)));
    p.setBrush(shade);
    p.drawRoundedRect(box, unit * 0.6, unit * 0.6);

    const QRectF inner = box.adjusted(unit * 0.6, unit * 0.6, -unit * 0.6, -unit * 0.6);
    const int rows = 5;
    const qreal rowHeight = inner.height() / rows;
    p.setPen(QPen(key.darker(150), qMax(0.5, unit * 0.06)));
    p.setBrush(key);
    const qreal keyWidth = inner.width() / 14.0;
    const qreal g = qMax(0.6, keyWidth * 0.14);
    for (int r = 0; r < rows; ++r) {
        const qreal y = inner.top() + r * rowHeight;
        if (r == rows - 1) { // the space bar row: two keys, the bar, two keys
            // The widths add up to 14 key widths, which fills the inner area exactly.
            const qreal w[] = {1.5, 1.5, 8, 1.5, 1.5};
            qreal x = inner.left();
            for (qreal kw : w) {
                p.drawRoundedRect(QRectF(x + g / 2, y + g / 2, kw * keyWidth - g, rowHeight - g), g, g);
                x += kw * keyWidth;
            }
            continue;
        }
        // Each row starts 0.35 of a key further right, and only whole keys that still fit are
        // drawn. The second row has room for 13.65 keys and gets 13; the fourth has room for 12.95
        // and gets 12.
        const qreal offset = r * 0.35 * keyWidth;
        int count = int((inner.width() - offset) / keyWidth);
        for (int c = 0; c < count; ++c)
            p.drawRoundedRect(
                QRectF(inner.left() + offset + c * keyWidth + g / 2, y + g / 2, keyWidth - g, rowHeight - g),
                g, g);
    }
    p.restore();
}

// For radius 10 the lens has radius 6 and its centre 2.5 up and left of `centre`. The handle then
// runs from 1.82 to 7.32 right of and below `centre`.
void magnifier(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = qMax(1.2, radius * 0.32);
    // Lens above left, handle down to the right.
    const QPointF lens = centre + QPointF(-radius * 0.25, -radius * 0.25);
    const qreal r = radius * 0.6;
    p.setPen(QPen(colour, w * 1.6, Qt::SolidLine, Qt::RoundCap));
    // 0.72 is just over the cosine of 45 degrees, so the handle starts at the rim. The lens is
    // drawn afterwards and covers that joint.
    const QPointF from = lens + QPointF(r * 0.72, r * 0.72);
    p.drawLine(from, from + QPointF(radius * 0.55, radius * 0.55));
    p.setPen(QPen(colour, w));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(lens, r, r);
    p.restore();
}

static void write(QImageWriter &writer, const QImage &image)
{
    if (!writer.write(image))
        fail(QStringLiteral("cannot write %1: %2").arg(writer.fileName(), writer.errorString()));
}

void saveJpeg(const QImage &image, const QString &path, bool progressive)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(94);
    if (progressive) {
        // Execution continues after the report: a file is still attempted, but the recorded
        // failure makes the tool exit non-zero.
        if (!writer.supportsOption(QImageIOHandler::ProgressiveScanWrite))
            fail(QStringLiteral("this Qt cannot write progressive JPEG: %1").arg(path));
        writer.setProgressiveScanWrite(true);
    }
    write(writer, image.convertToFormat(QImage::Format_RGB32));
}

void savePng(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    write(writer, image.convertToFormat(QImage::Format_RGB32));
}

void saveBmp(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "bmp");
    write(writer, image.convertToFormat(QImage::Format_RGB32));
}

} // namespace draw
