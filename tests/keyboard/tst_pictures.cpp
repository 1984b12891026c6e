// The pictures the program embeds agree with the tables that place the buttons over them: every
// key has its cap outline under it, gaps between keys are bare, and every flag, logo and tile
// lies under its button once the picture is stretched as the window shows it.

#include "keyboard/keys.h"
#include "lookup/targets.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace keyboard;

class tst_Pictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storedForms_data();
    void storedForms();
    void doubleSizeVersions_data() { storedForms_data(); }
    void doubleSizeVersions();
    void capOutlineUnderEveryKey_data();
    void capOutlineUnderEveryKey();
    void gapsBetweenKeysAreBare();
    void stripItemsUnderTheirButtons_data();
    void stripItemsUnderTheirButtons();

private:
    QImage m_keyboard;
};

static bool isBackground(QRgb c)
{
    return qRed(c) >= 230 && qGreen(c) >= 230 && qBlue(c) >= 230;
}

// The dark grey of a cap's outline (not the crimson glyph, not the purple hint).
static bool isOutline(QRgb c)
{
    const int hi = qMax(qRed(c), qMax(qGreen(c), qBlue(c)));
    const int lo = qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
    return hi - lo < 40 && qGray(c) < 200;
}

// Walks from `from` in steps of `step` until an outline pixel with bare background beyond it;
// returns the outline's position along the walk, or -1 when none within `limit` steps.
static int findOutline(const QImage &image, QPoint from, QPoint step, int limit)
{
    QPoint at = from;
    for (int i = 0; i < limit; ++i, at += step) {
        const QPoint beyond = at + step, further = at + 2 * step;
        if (!image.rect().contains(further))
            return -1;
        if (isOutline(image.pixel(at)) && isBackground(image.pixel(beyond))
            && isBackground(image.pixel(further)))
            return step.x() ? at.x() : at.y();
    }
    return -1;
}

static QString resourceOf(const pictures::Picture &picture)
{
    return u":/pictures/"_s + QString::fromLatin1(picture.file);
}

void tst_Pictures::initTestCase()
{
    QVERIFY(m_keyboard.load(resourceOf(pictures::picture(pictures::Id::Keyboard))));
    m_keyboard = m_keyboard.convertToFormat(QImage::Format_RGB32);
}

// Every row of the picture table, as the resources must hold it.
void tst_Pictures::storedForms_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("hasDoubleSize");
    for (const pictures::Picture &picture : pictures::Pictures) {
        const QByteArray format = picture.format == pictures::Format::Png   ? "png"_ba
                                  : picture.format == pictures::Format::Bmp ? "bmp"_ba
                                                                            : "jpeg"_ba;
        QTest::newRow(picture.file) << resourceOf(picture) << format << QSize(picture.width, picture.height)
                                    << (picture.format == pictures::Format::ProgressiveJpeg) << picture.twice;
    }
}

// Each picture in the form and size the window expects; button glyphs with a white bottom-left
// corner, since that colour is the one made transparent.
void tst_Pictures::storedForms()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, progressive);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), size);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (progressive)
        QVERIFY2(bytes.contains("\xFF\xC2"), "no progressive frame header");
    if (format == "bmp") {
        QVERIFY(bytes.size() > 30);
        QCOMPARE(int(quint8(bytes[28])) | int(quint8(bytes[29])) << 8, 24); // bits per pixel
        QVERIFY(isBackground(image.pixel(0, image.height() - 1)));
    }
}

// Screens scaled by two get each picture drawn at twice the size: the same form, and the same
// drawing, as the stored picture shows once it is brought back to the stored size.
void tst_Pictures::doubleSizeVersions()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, hasDoubleSize);
    if (!hasDoubleSize)
        QSKIP("drawn in sizes of its own");
    QString twicePath = path;
    twicePath.insert(twicePath.lastIndexOf(u'.'), u"@2x"_s);
    QImageReader reader(twicePath);
    QCOMPARE(reader.format(), format);
    const QImage twice = reader.read();
    QCOMPARE(twice.size(), size * 2);

    const QImage stored = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage reduced = twice.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    qint64 difference = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = stored.pixel(x, y), b = reduced.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    const double perChannel = double(difference) / (3.0 * size.width() * size.height());
    QVERIFY2(perChannel < 12.0, qPrintable(u"mean difference %1 per channel"_s.arg(perChannel)));
}

void tst_Pictures::capOutlineUnderEveryKey_data()
{
    QTest::addColumn<QString>("name");
    for (const Key &key : Keys)
        QTest::newRow(qPrintable(QString::fromUtf16(key.name))) << QString::fromUtf16(key.name);
}

// Found by walking out from the middle of the key to the first grey outline with background
// beyond it, so a picture drawn off its keys fails here whatever drew it.
void tst_Pictures::capOutlineUnderEveryKey()
{
    QFETCH(QString, name);
    const Key &key = *findKey(reinterpret_cast<const char16_t *>(name.utf16()));
    const QRect k = key.rect().translated(-PictureOffset);
    const int rightSlack = key.unit == u'\u0627' ? AlefOverhang : key.row == Row::Caption ? 13 : 5;
    const int slack = 5;
    const QPoint mid = k.center();

    const int left = findOutline(m_keyboard, mid, {-1, 0}, k.width() / 2 + slack + 1);
    const int right = findOutline(m_keyboard, mid, {1, 0}, k.width() / 2 + rightSlack + 1);
    QVERIFY2(left >= 0 && right >= 0, "no cap outline on the middle line");
    QVERIFY2(qAbs(left - k.left()) <= slack, qPrintable(u"left %1 vs key %2"_s.arg(left).arg(k.left())));
    QVERIFY2(qAbs(right - k.right()) <= rightSlack,
             qPrintable(u"right %1 vs key %2"_s.arg(right).arg(k.right())));

    // Up and down just inside the left outline, clear of the centred glyph and hint.
    const QPoint side(left + 5, mid.y());
    const int top = findOutline(m_keyboard, side, {0, -1}, k.height() / 2 + slack + 1);
    const int bottom = findOutline(m_keyboard, side, {0, 1}, k.height() / 2 + slack + 1);
    QVERIFY2(top >= 0 && bottom >= 0, "no cap outline on the vertical line");
    QVERIFY2(qAbs(top - k.top()) <= slack, qPrintable(u"top %1 vs key %2"_s.arg(top).arg(k.top())));
    QVERIFY2(qAbs(bottom - k.bottom()) <= slack,
             qPrintable(u"bottom %1 vs key %2"_s.arg(bottom).arg(k.bottom())));
}

// Between two neighbouring keys of a row, on the line through their middles, the picture is
// bare, except where the cap without a key stands.
void tst_Pictures::gapsBetweenKeysAreBare()
{
    int gaps = 0;
    for (const Key &a : Keys) {
        // The nearest key to the right in the same row.
        const Key *b = nullptr;
        for (const Key &c : Keys)
            if (c.row == a.row && c.left > a.left && (!b || c.left < b->left))
                b = &c;
        if (!b || b->left <= a.left + a.width)
            continue;
        const QRect ka = a.rect().translated(-PictureOffset), kb = b->rect().translated(-PictureOffset);
        const int y = (qMax(ka.top(), kb.top()) + qMin(ka.bottom(), kb.bottom())) / 2;
        bool blank = false;
        for (const BlankCap &cap : BlankCaps)
            blank |= cap.row == a.row && cap.pictureLeft < kb.left() && cap.pictureRight > ka.right();
        if (blank)
            continue;
        ++gaps;
        for (int x = ka.right() + 1; x < kb.left(); ++x)
            QVERIFY2(isBackground(m_keyboard.pixel(x, y)),
                     qPrintable(u"between %1 and %2 at (%3,%4)"_s
                                    .arg(QString::fromUtf16(a.name), QString::fromUtf16(b->name))
                                    .arg(x)
                                    .arg(y)));
    }
    QVERIFY(gaps > 0);
}

void tst_Pictures::stripItemsUnderTheirButtons_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("target"); // row of lookup::Targets
    for (int i = 0; i < int(std::size(lookup::Targets)); ++i) {
        const lookup::Target &t = lookup::Targets[i];
        QTest::newRow(t.what) << resourceOf(pictures::picture(lookup::stripPicture(t.strip).picture)) << i;
    }
}

// The middle of each button, mapped through the stretch into the picture, is mostly covered by
// something drawn: the strip's own ground shows only around and between the items.
void tst_Pictures::stripItemsUnderTheirButtons()
{
    QFETCH(QString, picture);
    QFETCH(int, target);
    const lookup::Target &t = lookup::Targets[target];
    const lookup::StripPicture *s = &lookup::stripPicture(t.strip);
    QImage image;
    QVERIFY(image.load(picture));
    image = image.convertToFormat(QImage::Format_RGB32);

    const qreal sx = qreal(image.width()) / s->width, sy = qreal(image.height()) / s->height;
    const QRectF button(t.left, t.top, t.width, t.height);
    const QRectF middle = button.adjusted(button.width() * 0.2, button.height() * 0.2, -button.width() * 0.2,
                                          -button.height() * 0.2);
    const QRect inPicture = QRectF((middle.left() - s->left) * sx, (middle.top() - s->top) * sy,
                                   middle.width() * sx, middle.height() * sy)
                                .toRect()
                                .intersected(image.rect());
    QVERIFY(!inPicture.isEmpty());

    int drawn = 0, all = 0;
    for (int y = inPicture.top(); y <= inPicture.bottom(); ++y) {
        // The ground at this height, from the strip's left edge: the search column's blue
        // changes from top to bottom, the other strips are white.
        const QRgb ground = image.pixel(0, y);
        for (int x = inPicture.left(); x <= inPicture.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int diff = qMax(qAbs(qRed(c) - qRed(ground)),
                                  qMax(qAbs(qGreen(c) - qGreen(ground)), qAbs(qBlue(c) - qBlue(ground))));
            drawn += diff > 6;
            ++all;
        }
    }
    QVERIFY2(drawn * 2 >= all, qPrintable(u"%1 of %2 pixels drawn"_s.arg(drawn).arg(all)));
}

QTEST_MAIN(tst_Pictures)
#include "tst_pictures.moc"
