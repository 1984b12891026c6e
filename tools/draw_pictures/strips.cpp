// The three stretched strips under the look-up buttons: the flags, the search column and the
// bottom tiles. Each is drawn in the coordinates of the panel that shows it, through the same
// stretch the window applies, so the button rectangles of the look-up table can be used as they
// are and the text comes out undistorted on the screen.

#include "pictures.h"

#include "painting.h"

#include "lookup/targets.h"

#include <QPainter>
#include <QtMath>

using lookup::Strip;
using lookup::StripPicture;
using lookup::Target;

namespace {

using lookup::stripPicture;

// The canvas has the picture's own pixel size, not the strip's panel size. mapPanelToPicture takes
// its factors from the same look-up by s.picture, so the canvas and the scale agree.
QImage blankPicture(const StripPicture &s)
{
    const pictures::Picture &picture = pictures::picture(s.picture);
    return draw::whiteCanvas(picture.width, picture.height);
}

// Panel coordinates to picture pixels: the inverse of the window's stretch.
void mapPanelToPicture(QPainter &p, const StripPicture &s)
{
    const pictures::Picture &picture = pictures::picture(s.picture);
    // The two factors are independent, so shapes and text are squeezed in the picture exactly as
    // much as the window will stretch them back. The cast keeps the division fractional even when
    // both sizes are integers.
    p.scale(qreal(picture.width) / s.width, qreal(picture.height) / s.height);
    // QPainter applies the transform added last to a point first, so the strip's corner moves to
    // the origin before the scaling. With left 10, width 200 and a picture 400 wide, panel x 110
    // becomes (110 - 10) * 2 = pixel 200. Swapping the two calls would shift by unscaled pixels
    // instead.
    p.translate(-s.left, -s.top);
}

QRectF rectOf(const Target &t)
{
    return QRectF(t.left, t.top, t.width, t.height);
}

QString what(const Target &t)
{
    return QString::fromLatin1(t.what);
}

// ---- flags -------------------------------------------------------------------------------------

void bands(QPainter &p, const QRectF &r, Qt::Orientation o,
           std::initializer_list<std::pair<QColor, qreal>> parts)
{
    // The shares are relative, not fractions of one. Spain's 1, 2, 1 add up to 4, so its bands
    // take 0.25, 0.5 and 0.25 of the height and start at 0, 0.25 and 0.75.
    qreal total = 0;
    for (const auto &part : parts)
        total += part.second;
    qreal at = 0;
    for (const auto &[colour, share] : parts) {
        // Each band reaches 0.05 units past its share, so that antialiasing leaves no light seam
        // between neighbours; the next band paints over the excess. The last band therefore ends
        // 0.05 outside r.
        const qreal size = share / total;
        if (o == Qt::Horizontal) // stacked top to bottom
            p.fillRect(QRectF(r.left(), r.top() + at * r.height(), r.width(), size * r.height() + 0.05),
                       colour);
        else
            p.fillRect(QRectF(r.left() + at * r.width(), r.top(), size * r.width() + 0.05, r.height()),
                       colour);
        at += size;
    }
}

// Ten corners at steps of 36 degrees, outer radius for even ones and inner for odd ones, make a
// five-pointed star. Since y grows downwards, the -90 puts the first tip straight up at rotation
// 0; a rotation of -90 turns that tip to the left.
QPolygonF star(const QPointF &centre, qreal outer, qreal inner, qreal rotation)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const qreal a = qDegreesToRadians(rotation + i * 36.0 - 90);
        const qreal r = i % 2 ? inner : outer;
        poly << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    return poly;
}

void unionJack(QPainter &p, const QRectF &r)
{
    // The clip cuts off the ends of the thick diagonals that stick out at the corners. It is set
    // before the translation because r is still in the caller's coordinates; the restore at the
    // end removes the clip and the transform together.
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    // From here on the flag is drawn on a grid of 60 by 30, whatever the size of r. The layers
    // must keep their order: blue field, white diagonals, red diagonals, white cross, red cross.
    p.scale(r.width() / 60.0, r.height() / 30.0);
    p.fillRect(QRectF(0, 0, 60, 30), QColor(0x01, 0x21, 0x69));
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    // The red saltire is offset in each quarter, anticlockwise.
    p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 2));
    // The white diagonal passes through (0, 0) and (30, 15), so this segment runs one unit below
    // it and the next one, from (30, 14), one unit above. The inner ends of all four segments
    // disappear under the white cross, which covers x 25 to 35 and y 10 to 20.
    p.drawLine(QPointF(0, 1), QPointF(30, 16));
    p.drawLine(QPointF(30, 14), QPointF(60, 29));
    p.drawLine(QPointF(29, 15), QPointF(59, 0));
    p.drawLine(QPointF(1, 30), QPointF(31, 15));
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), QColor(0xC8, 0x10, 0x2E));
    p.fillRect(QRectF(0, 12, 60, 6), QColor(0xC8, 0x10, 0x2E));
    p.restore();
}

// Paints the named flag into r and returns true, or returns false with nothing painted when the
// name matches no branch, which the caller must report. The names have to match the look-up
// table's text exactly. Both ways out restore the painter, so a branch may change pen and brush
// freely.
bool drawFlag(QPainter &p, const QString &country, const QRectF &r)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF c = r.center();
    const qreal h = r.height();
    if (country == u"India") {
        bands(p, r, Qt::Horizontal,
              {{QColor(0xFF, 0x99, 0x33), 1}, {Qt::white, 1}, {QColor(0x13, 0x88, 0x08), 1}});
        // The white band is a third of the height, so half of it is about 0.167 h; a radius of
        // 0.14 h keeps the wheel inside it. The 24 spokes, 15 degrees apart, complete the circle.
        const qreal rad = h * 0.14;
        p.setPen(QPen(QColor(0x00, 0x00, 0x80), 0.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rad, rad);
        for (int i = 0; i < 24; ++i) {
            const qreal a = qDegreesToRadians(i * 15.0);
            p.drawLine(c, c + QPointF(rad * qCos(a), rad * qSin(a)));
        }
    } else if (country == u"Iran") {
        bands(p, r, Qt::Horizontal,
              {{QColor(0x23, 0x9F, 0x40), 1}, {Qt::white, 1}, {QColor(0xDA, 0x00, 0x00), 1}});
        // The emblem, reduced to its four crescents and the sword between them.
        p.setPen(QPen(QColor(0xDA, 0x00, 0x00), 0.7));
        p.setBrush(Qt::NoBrush);
        const qreal e = h * 0.14;
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 200 degrees and spanning 140, the arc ends at 340 and so runs through the bottom of its
        // ellipse.
        p.drawArc(QRectF(c.x() - e, c.y() - e, 2 * e, 2 * e), 200 * 16, 140 * 16);
        p.drawArc(QRectF(c.x() - e * 0.6, c.y() - e * 0.8, 1.2 * e, 1.6 * e), 200 * 16, 140 * 16);
        p.drawLine(c + QPointF(0, -e), c + QPointF(0, e));
    } else if (country == u"Turkey") {
        p.fillRect(r, QColor(0xE3, 0x0A, 0x17));
        const QPointF moon = r.topLeft() + QPointF(r.width() * 0.38, h / 2);
        p.setBrush(Qt::white);
        p.drawEllipse(moon, h * 0.25, h * 0.25);
        // The crescent is what a smaller disc in the ground colour leaves of the white one. On the
        // left 0.25 - (0.2 - 0.0625) = 0.1125 h of white remains; on the right the red disc
        // reaches 0.2625 h, past the white edge at 0.25 h, which opens the crescent.
        p.setBrush(QColor(0xE3, 0x0A, 0x17));
        p.drawEllipse(moon + QPointF(h * 0.0625, 0), h * 0.2, h * 0.2);
        p.setBrush(Qt::white);
        // The rotation of -90 points one tip left, into the opening of the crescent. That tip lies
        // 0.33 - 0.125 = 0.205 h from the moon's centre, so it sits on the red disc and needs that
        // disc painted first.
        p.drawPolygon(star(moon + QPointF(h * 0.33, 0), h * 0.125, h * 0.05, -90));
    } else if (country == u"Russia") {
        bands(p, r, Qt::Horizontal,
              {{Qt::white, 1}, {QColor(0x00, 0x39, 0xA6), 1}, {QColor(0xD5, 0x2B, 0x1E), 1}});
    } else if (country == u"Portugal") {
        bands(p, r, Qt::Vertical, {{QColor(0x04, 0x6A, 0x38), 2}, {QColor(0xDA, 0x29, 0x1C), 3}});
        // The emblem is centred on the seam of the two bands: shares of 2 and 3 put it at 2 / 5 =
        // 0.4 of the width. The two numbers must change together.
        const QPointF at = r.topLeft() + QPointF(r.width() * 0.4, h / 2);
        p.setPen(QPen(QColor(0xFF, 0xE9, 0x00), h * 0.05));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, h * 0.2, h * 0.2);
        p.setPen(QPen(Qt::white, h * 0.03));
        p.setBrush(QColor(0xDA, 0x29, 0x1C));
        p.drawRoundedRect(QRectF(at.x() - h * 0.1, at.y() - h * 0.12, h * 0.2, h * 0.24), h * 0.05, h * 0.05);
    } else if (country == u"Germany") {
        bands(p, r, Qt::Horizontal,
              {{Qt::black, 1}, {QColor(0xDD, 0x00, 0x00), 1}, {QColor(0xFF, 0xCE, 0x00), 1}});
    } else if (country == u"Italy") {
        bands(p, r, Qt::Vertical,
              {{QColor(0x00, 0x92, 0x46), 1}, {Qt::white, 1}, {QColor(0xCE, 0x2B, 0x37), 1}});
    } else if (country == u"Spain") {
        bands(p, r, Qt::Horizontal,
              {{QColor(0xAA, 0x15, 0x1B), 1}, {QColor(0xF1, 0xBF, 0x00), 2}, {QColor(0xAA, 0x15, 0x1B), 1}});
        // The arms, reduced to a small shield left of the centre.
        const QRectF arms(r.left() + r.width() * 0.22, r.top() + h * 0.33, h * 0.26, h * 0.34);
        p.setBrush(QColor(0xAA, 0x15, 0x1B));
        p.drawRoundedRect(arms, h * 0.06, h * 0.06);
        // Moving the left side to the middle and the bottom side up by half leaves the upper right
        // quarter of the shield.
        p.fillRect(arms.adjusted(arms.width() / 2, 0, 0, -arms.height() / 2),
                   QColor(0xF1, 0xBF, 0x00).darker(130));
    } else if (country == u"United Kingdom") {
        unionJack(p, r);
    } else if (country == u"France") {
        bands(p, r, Qt::Vertical,
              {{QColor(0x00, 0x23, 0x95), 1}, {Qt::white, 1}, {QColor(0xED, 0x29, 0x39), 1}});
    } else {
        p.restore();
        return false;
    }
    p.restore();
    return true;
}

} // namespace

// Draws the flag of each target in this strip, then fills the space to their right with an arrow
// and the Arabic caption. The flags come first because the arrow is placed after the rightmost
// one, and the caption after the arrow.
QImage drawFlagStrip()
{
    const StripPicture &s = stripPicture(Strip::Flags);
    QImage image = blankPicture(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    mapPanelToPicture(p, s);

    // The largest right edge is kept, so the order of the targets in the table does not matter. It
    // starts at the strip's left side, which is also where the arrow would be measured from if
    // there were no flags.
    qreal flagsEnd = s.left;
    for (const Target &t : lookup::Targets) {
        if (t.strip != Strip::Flags)
            continue;
        // The flag is smaller than its button, which leaves 4 units between flags whose buttons
        // touch. Only the drawing shrinks; flagsEnd below still uses the full button.
        const QRectF flag = rectOf(t).adjusted(2, 4.5, -2, -4.5);
        // A faint shadow lifts the flag off the white strip.
        p.fillRect(flag.translated(0.6, 0.6), QColor(0, 0, 0, 50));
        if (!drawFlag(p, what(t), flag))
            draw::fail(
                QStringLiteral("no flag drawing for %1 (%2)").arg(what(t), QString::fromUtf16(t.name)));
        // The frame comes after the flag so that it covers the uneven edges. Half of its 0.5 pen
        // falls outside the rectangle, more than the 0.05 that the last band sticks out.
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(flag);
        flagsEnd = qMax(flagsEnd, rectOf(t).right());
    }

    // A black arrow pointing left, to the flags, then the words "translate from Arabic to".
    const qreal mid = s.top + s.height / 2.0;
    // With flagsEnd at 100 the tip is at 106 and the tail at 134: a head 10 long and 14 high, then
    // a shaft 18 long and 5 high. The caption then starts at 140.
    const qreal arrowLeft = flagsEnd + 6, arrowRight = arrowLeft + 28;
    QPainterPath arrow;
    arrow.moveTo(arrowLeft, mid);
    arrow.lineTo(arrowLeft + 10, mid - 7);
    arrow.lineTo(arrowLeft + 10, mid - 2.5);
    arrow.lineTo(arrowRight, mid - 2.5);
    arrow.lineTo(arrowRight, mid + 2.5);
    arrow.lineTo(arrowLeft + 10, mid + 2.5);
    arrow.lineTo(arrowLeft + 10, mid + 7);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    // The caption gets what is left up to 5 units before the strip's right side. Gaps, arrow and
    // margin use 6 + 28 + 6 + 5 = 45 units, so the flags must leave more than that or the width
    // turns negative.
    const QRectF words(arrowRight + 6, s.top + 6, s.left + s.width - 5 - (arrowRight + 6), s.height - 12);
    draw::fillTextAligned(p, words, Qt::AlignRight, QStringLiteral("ترجم من العربية إلى"),
                          draw::arabicSans(17), QColor(0x1A, 0x1A, 0x1A), Qt::RightToLeft);
    return image;
}

// ---- search column -----------------------------------------------------------------------------

namespace {

const QColor Ground(0x1C, 0x4E, 0xA8);
const QColor Heading(0xFF, 0xD7, 0x00);

void tile(QPainter &p, const QRectF &r, const QColor &fill = Qt::white)
{
    // Pen and brush are restored here, unlike in lightTile, so callers need no save of their own.
    p.save();
    p.setPen(QPen(QColor(0x0D, 0x2C, 0x66), 0.6));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    p.restore();
}

// A service's word mark inside `r`; false when there is none for that service.
bool wordMark(QPainter &p, const QString &service, const QRectF &r)
{
    // The margin of 3 keeps the marks off the tile's border. The marks are laid out as shares of
    // this inner rectangle, so the same function serves both the column's logos and the wider
    // bottom tiles.
    const QRectF in = r.adjusted(3, 3, -3, -3);
    if (service == u"Bing") {
        draw::fillTextCentred(p, in.adjusted(2, 1, -2, -1), QStringLiteral("bing"),
                              draw::latin(30, QFont::Bold), QColor(0x00, 0x80, 0x9D));
    } else if (service == u"Yahoo") {
        draw::fillTextCentred(p, in, QStringLiteral("YAHOO!"), draw::latin(30, QFont::Black, true),
                              QColor(0x5F, 0x01, 0xD1));
    } else if (service == u"Wikipedia") {
        // The puzzle globe, reduced to a grey ball with its W, over the name.
        const qreal d = in.height() * 0.5;
        const QRectF globe(in.center().x() - d / 2, in.top(), d, d);
        p.save();
        // The gradient's centre lies up and to the left of the ball's centre, so the light seems
        // to fall from there and the grey gathers at the lower right.
        QRadialGradient shade(globe.center() - QPointF(d * 0.15, d * 0.15), d / 2);
        shade.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
        shade.setColorAt(1, QColor(0x9C, 0x9C, 0x9C));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(globe);
        p.restore();
        const QFont serif = draw::latin(30, QFont::Normal, false, QStringLiteral("DejaVu Serif"));
        draw::fillTextCentred(p, globe.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2), QStringLiteral("W"),
                              serif, Qt::black);
        draw::fillTextCentred(
            p, QRectF(in.left() - 1, globe.bottom() + 1, in.width() + 2, in.bottom() - globe.bottom() - 1),
            QStringLiteral("Wikipedia"), serif, Qt::black);
    } else if (service == u"Google") {
        draw::fillColouredWord(
            p, in.adjusted(0, 1, 0, -1), QStringLiteral("Google"), draw::latin(30, QFont::Bold),
            {QColor(0x42, 0x85, 0xF4), QColor(0xEA, 0x43, 0x35), QColor(0xFB, 0xBC, 0x05),
             QColor(0x42, 0x85, 0xF4), QColor(0x34, 0xA8, 0x53), QColor(0xEA, 0x43, 0x35)});
    } else if (service == u"Dailymotion") {
        // The rectangle is the upper half, and moving it down by its own height gives the lower
        // half. One unit trimmed from each side of the middle keeps the two words 2 units apart.
        const QRectF top(in.left(), in.top(), in.width(), in.height() * 0.5);
        draw::fillTextCentred(p, top.adjusted(0, 0, 0, -1), QStringLiteral("daily"),
                              draw::latin(30, QFont::Bold), QColor(0x00, 0x66, 0xDC));
        draw::fillTextCentred(p, top.translated(0, top.height()).adjusted(0, 1, 0, 0),
                              QStringLiteral("motion"), draw::latin(30, QFont::Bold),
                              QColor(0x0D, 0x0D, 0x0D));
    } else if (service == u"YouTube") {
        // The plain word takes 42 percent of the width and the red plate the rest after a gap of
        // 0.5: an inner width of 50 gives 21, 0.5 and 28.5.
        const QRectF you(in.left(), in.top(), in.width() * 0.42, in.height());
        const QRectF tube(you.right() + 0.5, in.top(), in.right() - you.right() - 0.5, in.height());
        draw::fillTextCentred(p, you.adjusted(0, 2, 0, -2), QStringLiteral("You"),
                              draw::latin(30, QFont::Bold), QColor(0x28, 0x28, 0x28));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE6, 0x21, 0x17));
        p.drawRoundedRect(tube, 3, 3);
        p.restore();
        draw::fillTextCentred(p, tube.adjusted(1.5, 2, -1.5, -2), QStringLiteral("Tube"),
                              draw::latin(30, QFont::Bold), Qt::white);
    } else if (service == u"Flickr") {
        // One colour for each of the six letters: five blue, the last one pink. A different word
        // needs a list of matching length.
        draw::fillColouredWord(
            p, in.adjusted(1, 1, -1, -1), QStringLiteral("flickr"), draw::latin(30, QFont::Bold),
            {QColor(0x00, 0x63, 0xDC), QColor(0x00, 0x63, 0xDC), QColor(0x00, 0x63, 0xDC),
             QColor(0x00, 0x63, 0xDC), QColor(0x00, 0x63, 0xDC), QColor(0xFF, 0x00, 0x84)});
    } else {
        return false;
    }
    return true;
}

struct Section
{
    // The trailing space belongs to the prefix, because the rest of the name must be exactly what
    // wordMark compares: "web: Bing" without its first 5 characters is "Bing".
    const char *prefix; // as the look-up table names the logos: "web: Bing"
    const char16_t *heading;
};

// The order must be that of the sections on the panel from top to bottom, since each heading is
// fitted between the end of the section before and the first logo of its own.
const Section Sections[] = {
    {"web: ", u"الويب"},
    {"video: ", u"الفيديو"},
    {"images: ", u"الصور"},
};

} // namespace

// Paints the blue ground, then works down the column section by section, drawing the logos before
// the heading because their common rectangle tells where the heading's space ends. The bottom of
// one section is carried over as the top of the next. One more logo, which no target describes, is
// added last from the positions of two others.
QImage drawSearchColumn()
{
    const StripPicture &s = stripPicture(Strip::SearchColumn);
    QImage image = blankPicture(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    mapPanelToPicture(p, s);

    const QRectF column(s.left, s.top, s.width, s.height);
    QLinearGradient ground(column.topLeft(), column.bottomLeft());
    ground.setColorAt(0, Ground.lighter(112));
    ground.setColorAt(1, Ground.darker(118));
    p.fillRect(column, ground);

    // Each section: its heading in the space above its first logo, then its logos.
    qreal sectionTop = column.top();
    // Remembered during the loop to place the additional Google logo afterwards; an empty
    // rectangle means that the target was not found.
    QRectF flickr, imagesYahoo;
    for (const Section &section : Sections) {
        const QString prefix = QString::fromLatin1(section.prefix);
        QRectF logos;
        for (const Target &t : lookup::Targets) {
            if (t.strip != Strip::SearchColumn || !what(t).startsWith(prefix))
                continue;
            // Uniting with the initial null rectangle gives the other one unchanged, so this grows
            // into the bounds of all the section's logos, in whatever order the table lists them.
            logos = logos.united(rectOf(t));
            const QString service = what(t).mid(prefix.size());
            const QRectF r = rectOf(t).adjusted(1.5, 1.5, -1.5, -1.5);
            tile(p, r);
            if (!wordMark(p, service, r))
                draw::fail(
                    QStringLiteral("no logo drawing for %1 (%2)").arg(what(t), QString::fromUtf16(t.name)));
            // The whole name is compared, not just the service, because a service may appear in
            // more than one section.
            if (what(t) == u"images: Flickr")
                flickr = rectOf(t);
            if (what(t) == u"images: Yahoo")
                imagesYahoo = rectOf(t);
        }
        if (logos.isEmpty()) {
            draw::fail(QStringLiteral("no logos in the section %1").arg(prefix));
            continue;
        }
        // One unit stays free above and below the heading: with sectionTop at 50 and the first
        // logo at 74, it runs from 51 to 73. The table must leave this space above each section.
        const QRectF head(column.left() + 3, sectionTop + 1, column.width() - 6,
                          logos.top() - sectionTop - 2);
        // True only once an earlier section has been finished, so the first heading gets no
        // dividing line above it.
        if (sectionTop > column.top()) {
            p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
            p.drawLine(QPointF(column.left() + 6, sectionTop + 0.5),
                       QPointF(column.right() - 6, sectionTop + 0.5));
        }
        // The cap of 9 stops the symbol from growing with a tall heading: a height of 20 gives
        // 8.4, a height of 22 would give 9.24 and is cut to 9. A circle of this radius, centred r
        // + 8 from the left, ends at 2r + 8, and the text starts 4 units later.
        const qreal r = qMin(head.height() * 0.42, 9.0);
        draw::magnifier(p, QPointF(head.left() + r + 8, head.center().y()), r, Heading);
        draw::fillTextCentred(p, head.adjusted(2 * r + 12, 2, -6, -2), QString::fromUtf16(section.heading),
                              draw::arabicSans(30), Heading, Qt::RightToLeft);
        sectionTop = logos.bottom() + 2;
    }

    // The images section has a Google logo without a button of its own, right of Flickr: a click
    // on it reaches the picture's own action.
    if (flickr.isEmpty() || imagesYahoo.isEmpty()) {
        draw::fail(QStringLiteral("the images section lacks Flickr or Yahoo"));
    } else {
        // The free cell is where Yahoo's column crosses Flickr's row. With Flickr at (10, 200) and
        // Yahoo at (60, 160), it starts at (60, 200).
        const QRectF google(imagesYahoo.left(), flickr.top(), imagesYahoo.width(), flickr.height());
        const QRectF r = google.adjusted(1.5, 1.5, -1.5, -1.5);
        tile(p, r);
        // The result can be ignored, as wordMark has a branch for this fixed name.
        wordMark(p, QStringLiteral("Google"), r);
    }
    return image;
}

// ---- bottom tiles ------------------------------------------------------------------------------

namespace {

// A framed tile in a light grey-blue, so it stands out from the white strip around it.
void lightTile(QPainter &p, const QRectF &r)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0xF3, 0xF5, 0xF8));
    face.setColorAt(1, QColor(0xDD, 0xE3, 0xEA));
    // Pen and brush stay changed on return. The caller relies on its own save and restore around
    // each tile.
    p.setPen(QPen(QColor(0xA0, 0xA8, 0xB2), 1.5));
    p.setBrush(face);
    p.drawRoundedRect(r, 6, 6);
}

} // namespace

// Gives each target of this strip a tile with its own layout, chosen by the service's name; a name
// without a layout is reported as a failure. Distances inside a tile are mostly fixed panel units,
// so the layouts depend on the tile heights in the look-up table.
QImage drawBottomTiles()
{
    const StripPicture &s = stripPicture(Strip::BottomTiles);
    QImage image = blankPicture(s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    mapPanelToPicture(p, s);
    const QRectF box(s.left, s.top, s.width, s.height);

    for (const Target &t : lookup::Targets) {
        if (t.strip != Strip::BottomTiles)
            continue;
        // A button may reach beyond the strip, so it is first cut to the visible part. The inset
        // comes after the cut, which keeps the whole border inside the picture on every side.
        const QRectF r = rectOf(t).intersected(box).adjusted(3, 3, -3, -3);
        const QString service = what(t);
        p.save();
        if (service == u"Facebook") {
            p.setPen(QPen(QColor(0x2A, 0x41, 0x72), 1.5));
            p.setBrush(QColor(0x3B, 0x59, 0x98));
            p.drawRoundedRect(r, 6, 6);
            // In a tile 80 high the letter takes 8 to 52 and the name below it 57 to 73, ending 7
            // above the bottom. The name's height is 0.45 of the tile's less 20, so a tile of 44
            // or less leaves it no room.
            const QRectF f(r.left() + 8, r.top() + 8, r.width() - 16, r.height() * 0.55);
            draw::fillTextCentred(p, f, QStringLiteral("f"), draw::latin(60, QFont::Bold), Qt::white);
            draw::fillTextCentred(
                p, QRectF(r.left() + 4, f.bottom() + 5, r.width() - 8, r.bottom() - f.bottom() - 12),
                QStringLiteral("facebook"), draw::latin(30, QFont::Bold), Qt::white);
        } else if (service == u"YouTube") {
            lightTile(p, r);
            const QRectF play(r.center().x() - 18, r.top() + 10, 36, 26);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE6, 0x21, 0x17));
            p.drawRoundedRect(play, 7, 7);
            p.setBrush(Qt::white);
            // The triangle reaches 5 units left and 8 right of the centre, because its weight lies
            // towards the upright side: the mean of -5, -5 and 8 is about -0.7, so it looks
            // centred.
            p.drawPolygon(QPolygonF({play.center() + QPointF(-5, -7), play.center() + QPointF(8, 0),
                                     play.center() + QPointF(-5, 7)}));
            // The name starts 40 units below the tile's top (10 + 26 + 4) and ends 6 above its
            // bottom; wordMark takes another 3 off each side.
            wordMark(
                p, QStringLiteral("YouTube"),
                QRectF(r.left() + 6, play.bottom() + 4, r.width() - 12, r.bottom() - play.bottom() - 10));
        } else if (service == u"Google") {
            lightTile(p, r);
            wordMark(p, QStringLiteral("Google"), QRectF(r.left() + 4, r.top() + 6, r.width() - 8, 30));
            // The word takes 6 to 36 from the top and a circle of radius 15 around 56 takes 41 to
            // 71. Neither follows the tile's height, so a tile lower than 71 would be overrun.
            draw::magnifier(p, QPointF(r.center().x(), r.top() + 56), 15, QColor(0x42, 0x85, 0xF4));
        } else {
            draw::fail(
                QStringLiteral("no tile drawing for %1 (%2)").arg(service, QString::fromUtf16(t.name)));
        }
        p.restore();
    }
    return image;
}
