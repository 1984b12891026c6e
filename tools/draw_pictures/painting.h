#pragma once

// Shared drawing helpers of the picture generator: shaped text as outlines, the parrot, a small
// keyboard drawing and a magnifier. Anything that cannot be drawn is reported through fail(), and
// the generator then exits with an error instead of writing a picture with a hole in it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace draw {

// A white picture to draw on, in units of the picture's pixels at its stored size. At a scale of
// 2 it holds twice as many pixels each way, for screens that show two device pixels per pixel;
// the drawing code is the same at either scale.
QImage whiteCanvas(int width, int height);
void setScale(int scale);

// Records that something cannot be drawn; the run fails at the end.
void fail(const QString &what);
bool failed();

// Arabic needs a face with Arabic glyphs: Naskh for the caps, the sans face for small headings.
QFont naskh(qreal pixelSize, bool bold = true);
QFont arabicSans(qreal pixelSize, bool bold = true);
QFont latin(qreal pixelSize, int weight = QFont::Normal, bool italic = false,
            const QString &family = QStringLiteral("DejaVu Sans"));

// The outline of a shaped, joined line of text, laid out in the given direction, with its
// baseline at y = 0 and its start at x = 0. Fails when a character has no glyph in any font.
QPainterPath textPath(const QString &text, const QFont &font,
                      Qt::LayoutDirection direction = Qt::LeftToRight);

// Fills the text's outline centred in `box` by its ink (not its line height), so a letter sits in
// the middle of a cap whatever its ascent. Shrinks it when it would not fit.
void fillTextCentred(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                     const QBrush &brush, Qt::LayoutDirection direction = Qt::LeftToRight);

// As above, but lined up on the left (or right) of `box` and centred vertically.
void fillTextAligned(QPainter &p, const QRectF &box, Qt::Alignment horizontal, const QString &text,
                     const QFont &font, const QBrush &brush, Qt::LayoutDirection direction = Qt::LeftToRight);

// Text whose letters take colours in turn (word marks like Google's): `colours` per character.
void fillColouredWord(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                      const QList<QColor> &colours);

void parrot(QPainter &p, const QRectF &box);
void miniKeyboard(QPainter &p, const QRectF &box, const QColor &body, const QColor &key, bool cable);
void magnifier(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour);

// Saving in the forms the program loads. Each fails loudly.
void saveJpeg(const QImage &image, const QString &path, bool progressive);
void savePng(const QImage &image, const QString &path);
void saveBmp(const QImage &image, const QString &path);

} // namespace draw
