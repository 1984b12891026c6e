// The small pictures: link pictures, button glyphs, banners, the about box's emblem and the icon.
// Button glyphs stand on white with a white bottom-left pixel, because the window makes the
// colour of that pixel transparent.

#include "pictures.h"

#include "painting.h"

#include "res/picturetable.h"
#include "settings.h"

#include <QPainter>

namespace {

const QColor Crimson(0xC0, 0x10, 0x30);
const QColor LeafGreen(0x1E, 0x8C, 0x3A);
const QString Ain = QStringLiteral("ع");

// Takes the size from the picture table, the same source main() checks the result against. The
// drawing functions use fixed coordinates, so changing a size in the table moves the canvas edge
// but does not rescale the drawing.
QImage whiteImage(pictures::Id id)
{
    const pictures::Picture &picture = pictures::picture(id);
    return draw::whiteCanvas(picture.width, picture.height);
}

void roundButton(QPainter &p, const QRectF &r, const QColor &colour)
{
    // The light falls from the upper left. For a 37-pixel button at (2, 2), the gradient's centre
    // moves from (20.5, 20.5) to (13.84, 12.36), with a radius of 25.9.
    QRadialGradient shade(r.center() - QPointF(r.width() * 0.18, r.height() * 0.22), r.width() * 0.7);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1, colour.darker(140));
    // Pen and brush stay set on return, so callers must choose their own before drawing on the
    // button.
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(shade);
    p.drawEllipse(r);
}

// The parrot and a green ain side by side inside a green frame: the product's emblem.
void parrotEmblem(QPainter &p, const QRectF &r)
{
    // A width of 110 gives a frame of about 6.1; below a width of 27 the minimum of 1.5 takes
    // over, keeping the frame visible in small icons.
    const qreal frame = qMax(1.5, r.width() / 18);
    p.setPen(QPen(LeafGreen, frame));
    p.setBrush(Qt::white);
    // A pen straddles its path, so insetting by half the frame puts the outer edge on `r`.
    p.drawRoundedRect(r.adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2), frame * 1.5, frame * 1.5);
    const QRectF inside = r.adjusted(frame * 1.6, frame * 1.6, -frame * 1.6, -frame * 1.6);
    // The parrot's box takes 60% of the width and the letter's starts at 56%. The boxes overlap
    // slightly, and the letter, drawn second, lies on top.
    draw::parrot(p, QRectF(inside.left(), inside.top(), inside.width() * 0.6, inside.height()));
    draw::fillTextCentred(p,
                          QRectF(inside.left() + inside.width() * 0.56, inside.top(), inside.width() * 0.44,
                                 inside.height() * 0.95),
                          Ain, draw::naskh(inside.height() * 1.1), LeafGreen, Qt::RightToLeft);
}

} // namespace

QImage drawHeart()
{
    QImage image = whiteImage(pictures::Id::Heart);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from the bottom tip up the left side to the notch at (24, 12) and down the right. The
    // halves mirror each other about x = 24, so a left x pairs with 48 - x: 4 with 44, 17 with 31.
    // Change both together.
    QPainterPath heart;
    heart.moveTo(24, 42);
    heart.cubicTo(10, 32, 3, 24, 4, 15);
    heart.cubicTo(5, 7, 12, 4, 17, 5);
    heart.cubicTo(21, 6, 23, 9, 24, 12);
    heart.cubicTo(25, 9, 27, 6, 31, 5);
    heart.cubicTo(36, 4, 43, 7, 44, 15);
    heart.cubicTo(45, 24, 38, 32, 24, 42);
    QRadialGradient shade(QPointF(17, 14), 30);
    shade.setColorAt(0, QColor(0xFF, 0x5A, 0x6A));
    shade.setColorAt(0.55, QColor(0xE0, 0x10, 0x28));
    shade.setColorAt(1, QColor(0xA0, 0x00, 0x14));
    p.setPen(QPen(QColor(0x90, 0x00, 0x10), 1));
    p.setBrush(shade);
    p.drawPath(heart);
    // The gloss needs the outline pen off, or it would get a dark red rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(14, 14), 4, 2.6);
    return image;
}

QImage drawQuestionMark()
{
    QImage image = whiteImage(pictures::Id::QuestionMark);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(2, 2, 37, 37), QColor(0xD8, 0x1E, 0x2C));
    // The text box has the same centre as the button, (20.5, 20.5), and the mark is centred by its
    // ink.
    draw::fillTextCentred(p, QRectF(10, 8, 21, 25), QStringLiteral("?"), draw::latin(30, QFont::Bold),
                          Qt::white);
    return image;
}

QImage drawActiveGlyph()
{
    QImage image = whiteImage(pictures::Id::ActiveGlyph);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(2, 2, 27, 27), QColor(0x2E, 0xA0, 0x3E));
    // The tick spans 8.5 to 22.5 across and 10 to 21 down, so its middle is the button's centre,
    // (15.5, 15.5).
    QPainterPath tick;
    tick.moveTo(8.5, 16);
    tick.lineTo(13.5, 21);
    tick.lineTo(22.5, 10);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // roundButton leaves its gradient brush set, and drawPath would fill the open tick with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return image;
}

QImage drawNotActiveGlyph()
{
    QImage image = whiteImage(pictures::Id::NotActiveGlyph);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(3, 3, 26, 26);
    QLinearGradient shade(square.topLeft(), square.bottomLeft());
    shade.setColorAt(0, QColor(0xF0, 0x4A, 0x4A));
    shade.setColorAt(1, QColor(0xB8, 0x10, 0x10));
    p.setPen(QPen(QColor(0x8A, 0x08, 0x08), 1));
    p.setBrush(shade);
    p.drawRoundedRect(square, 3, 3);
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    // Both strokes cross at (16, 16), the centre of the square.
    p.drawLine(QPointF(10, 10), QPointF(22, 22));
    p.drawLine(QPointF(22, 10), QPointF(10, 22));
    return image;
}

QImage drawAboutGlyph()
{
    QImage image = whiteImage(pictures::Id::AboutGlyph);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundButton(p, QRectF(2, 2, 44, 44), QColor(0x1E, 0x6C, 0xD0));
    // A white circled C.
    p.setPen(QPen(Qt::white, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 13, 13);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 45 and sweeping 270 ends at 315, which leaves a quarter open on the right.
    p.drawArc(QRectF(17, 17, 14, 14), 45 * 16, 270 * 16);
    return image;
}

QImage drawMakerBanner()
{
    QImage image = whiteImage(pictures::Id::MakerBanner);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    parrotEmblem(p, QRectF(3, 3, 110, 84));
    // Starts 9 pixels right of the emblem, which ends at x = 113. The three lines sit at offsets
    // 0, 37 and 56 inside it, and a text too wide for its line is shrunk, not clipped.
    const QRectF text(122, 4, 302, 82);
    draw::fillTextAligned(p, QRectF(text.left(), text.top(), 200, 32), Qt::AlignLeft,
                          QStringLiteral("Kalimora"),
                          draw::latin(34, QFont::Bold, false, QStringLiteral("DejaVu Serif")), Crimson);
    draw::fillTextAligned(p, QRectF(text.left(), text.top() + 37, text.width(), 13), Qt::AlignLeft,
                          QStringLiteral("Écrivez l'arabe sans clavier arabe"),
                          draw::latin(14, QFont::Normal, true), QColor(0x2E, 0x7D, 0x32));
    draw::fillTextAligned(p, QRectF(text.left(), text.top() + 56, text.width(), 24), Qt::AlignLeft,
                          QString::fromUtf16(settings::SiteName), draw::latin(26, QFont::Bold),
                          QColor(0x15, 0x4F, 0xA8));
    return image;
}

// Painted back to front: keyboard, white rim, blue letter. The cable climbs 4/15 of the keyboard's
// width, about 47 pixels, from y = 92 to about 45, so it stays on the canvas.
QImage drawEmblem()
{
    QImage image = whiteImage(pictures::Id::Emblem);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A grey keyboard seen from the front, its cable rising behind, and a large blue ain before it.
    draw::miniKeyboard(p, QRectF(14, 92, 176, 72), QColor(0x9A, 0x9A, 0x9A), QColor(0xE8, 0xE8, 0xE8), true);
    // Works on the outline directly instead of calling fillTextCentred, because the same shape is
    // both stroked and filled, and may be enlarged to reach the target size.
    const QPainterPath ain = draw::textPath(Ain, draw::naskh(170), Qt::RightToLeft);
    const QRectF ink = ain.boundingRect();
    const QRectF target(52, 18, 110, 176);
    const qreal scale = qMin(target.width() / ink.width(), target.height() / ink.height());
    QTransform t;
    // Read from the last call to the first: the ink's centre moves to the origin, is scaled there,
    // then goes to the target's centre.
    t.translate(target.center().x(), target.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    // Half of the 6-pixel stroke falls inside the letter, where the blue fill must cover it
    // afterwards, leaving 3 pixels of rim. Mapping the path rather than the painter keeps this
    // width independent of `scale`.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(t.map(ain)); // a white rim keeps the letter apart from the keys behind it
    QLinearGradient blue(target.topLeft(), target.bottomLeft());
    blue.setColorAt(0, QColor(0x2F, 0x80, 0xED));
    blue.setColorAt(1, QColor(0x0B, 0x3D, 0x91));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(t.map(ain));
    return image;
}

QImage drawAboutBanner()
{
    QImage image = whiteImage(pictures::Id::AboutBanner);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The top at y = 34 leaves room for the cable, which rises about 24.5 pixels to y = 9.5.
    draw::miniKeyboard(p, QRectF(8, 34, 92, 38), QColor(0x8A, 0x8A, 0x8A), QColor(0xF0, 0xF0, 0xF0), true);
    draw::fillColouredWord(p, QRectF(110, 12, 312, 60), QString::fromUtf16(settings::SiteName),
                           draw::latin(48, QFont::Bold),
                           {QColor(0xD3, 0x2F, 0x2F), QColor(0x1E, 0x88, 0xE5), QColor(0x43, 0xA0, 0x47),
                            QColor(0xF5, 0x7C, 0x00), QColor(0x8E, 0x24, 0xAA)});
    return image;
}

// Serves both icon entries, so the size comes from the caller rather than from one table row. The
// result is square, and main() rejects it if the row's width and height differ.
QImage drawIcon(int size)
{
    QImage image = draw::whiteCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    parrotEmblem(p, QRectF(0, 0, size, size));
    return image;
}
