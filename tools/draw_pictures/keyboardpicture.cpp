// The keyboard picture, drawn from the key table so that every cap lies under its key.

#include "pictures.h"

#include "painting.h"

#include "keyboard/keys.h"

#include <QPainter>

using namespace keyboard;

namespace {

const QColor Crimson(0xC0, 0x10, 0x30);
const QColor HintPurple(0x4A, 0x14, 0x5C);
const QColor CapBorder(0x8C, 0x8C, 0x8C);

void drawCap(QPainter &p, const QRect &cap, const QString &glyph)
{
    // Half-pixel inset so the one-pixel outline falls exactly on the cap's edge pixels.
    const QRectF r = QRectF(cap).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0xF6, 0xF6, 0xF6));
    face.setColorAt(1, QColor(0xDC, 0xDC, 0xDC));
    p.setPen(QPen(CapBorder, 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 3, 3);
    // A mark on its tatweel is drawn larger: the mark is what matters and it is small.
    const bool mark = glyph.size() > 1 && glyph.at(0) == QChar(0x0640);
    draw::fillTextCentred(p, QRectF(cap).adjusted(3, 3, -3, -3), glyph, draw::naskh(mark ? 30 : 22), Crimson,
                          Qt::RightToLeft);
}

// The small grey push buttons of the caption row: copy, clear, space.
void drawCaptionButton(QPainter &p, const QRect &cap, const QString &caption)
{
    const QRectF r = QRectF(cap).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0xF2, 0xF2, 0xF2));
    face.setColorAt(1, QColor(0xC4, 0xC4, 0xC4));
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.setFont(draw::latin(10));
    p.drawText(QRectF(cap), Qt::AlignCenter, caption);
}

void drawHint(QPainter &p, const QRect &cap, const RowBand &band, const QString &hint)
{
    const QRectF box(cap.left(), band.hintTop, cap.width(), band.hintBottom - band.hintTop + 1);
    p.setPen(HintPurple);
    QFont f = draw::latin(band.hintBottom - band.hintTop >= 9 ? 12 : 10, QFont::Bold);
    f.setHintingPreference(QFont::PreferFullHinting); // small Latin letters stay crisp
    p.setFont(f);
    p.drawText(box.adjusted(0, -3, 0, 3), Qt::AlignCenter, hint);
}

void drawLogo(QPainter &p)
{
    const QRectF area(LogoArea);
    // The parrot fills the left of the logo down to its lowest part, which runs left of the
    // first digit cap; the name and the motto stand above the digit row.
    const QRectF bird(area.left(), area.top(), 62, area.height());
    draw::parrot(p, bird);
    const qreal textLeft = bird.right() + 4;
    const QRectF name(textLeft, area.top() + 4, area.right() - textLeft, 24);
    const QFont nameFont = draw::latin(24, QFont::Bold, false, QStringLiteral("DejaVu Serif"));
    draw::fillTextAligned(p, name, Qt::AlignLeft, QStringLiteral("Kalimora"), nameFont, Crimson);
    const QRectF motto(textLeft, name.bottom() + 4, area.right() - textLeft, 11);
    draw::fillTextAligned(p, motto, Qt::AlignLeft, QStringLiteral("L'arabe à portée de clic"),
                          draw::latin(11, QFont::Normal, true), QColor(0x2E, 0x7D, 0x32));
}

} // namespace

QImage drawKeyboardPicture()
{
    QImage image = draw::whiteCanvas(PictureWidth, PictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    for (const Key &key : Keys) {
        const QRect cap = capRect(key);
        const QString glyph = QString::fromUtf16(key.cap);
        if (glyph.isEmpty() || !QRect(0, 0, PictureWidth - 2, PictureHeight).contains(cap)) {
            draw::fail(
                QStringLiteral("key %1 has no cap inside the picture").arg(QString::fromUtf16(key.name)));
            continue;
        }
        if (key.row == Row::Caption)
            drawCaptionButton(p, cap, glyph);
        else
            drawCap(p, cap, glyph);
        const QString hint = QString::fromUtf16(key.hint);
        if (hint.isEmpty())
            continue;
        const RowBand &b = band(key.row);
        if (b.hintTop == 0) {
            draw::fail(QStringLiteral("key %1 has a hint but its row has no room for one")
                           .arg(QString::fromUtf16(key.name)));
            continue;
        }
        drawHint(p, cap, b, hint);
    }
    for (const BlankCap &blank : BlankCaps)
        drawCap(p, capRect(blank), QString::fromUtf16(blank.cap));
    drawLogo(p);
    return image;
}
