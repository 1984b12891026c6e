// The key table on its own: where a click lands, what each key appends, and that the Latin hints
// printed above the caps are what the transliteration filter really turns into the key's letter.

#include "compose/transliteration.h"
#include "keyboard/keys.h"

#include <QTest>

using namespace keyboard;
using namespace Qt::StringLiterals;

class tst_Keys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyAt_data();
    void keyAt();
    void appendedUnits();
    void hintsTypeTheirLetter_data();
    void hintsTypeTheirLetter();
    void keyAppending_data();
    void keyAppending();
    void digitHints();
    void capsLieUnderTheirKeys();
    void capsDoNotTouch();
    void blankCapAndLogoHaveNoKey();
};

static QString nameOf(const Key *key)
{
    return key ? QString::fromUtf16(key->name) : u"(none)"_s;
}

void tst_Keys::keyAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("expected"); // empty: no key

    // The middle and the two extreme corners of every key: a rectangle that is one pixel off
    // (width taken as right edge, or a swapped column) fails at a corner.
    for (const Key &key : Keys) {
        const QRect r = key.rect();
        const QString name = QString::fromUtf16(key.name);
        QTest::addRow("%s centre", qPrintable(name)) << r.center() << name;
        // Corners that fall in an overlap belong to the neighbour in front.
        const Key *atTopLeft = keyboard::keyAt(r.topLeft());
        if (key.inFront || atTopLeft == &key || !atTopLeft->inFront)
            QTest::addRow("%s top left", qPrintable(name)) << r.topLeft() << name;
        const Key *atBottomRight = keyboard::keyAt(r.bottomRight());
        if (key.inFront || atBottomRight == &key || !atBottomRight->inFront)
            QTest::addRow("%s bottom right", qPrintable(name)) << r.bottomRight() << name;
    }

    // The three overlaps, settled for the key in front over the whole shared strip.
    QTest::newRow("teh marbuta over waw hamza") << QPoint(198, 150) << u"SpeedButton69"_s;
    QTest::newRow("teh marbuta over waw hamza, top") << QPoint(197, 148) << u"SpeedButton69"_s;
    QTest::newRow("teh marbuta over waw hamza, bottom") << QPoint(199, 169) << u"SpeedButton69"_s;
    QTest::newRow("left of the ta marbuta overlap") << QPoint(196, 150) << u"SpeedButton64"_s;
    QTest::newRow("semicolon over comma") << QPoint(375, 200) << u"SpeedButton88"_s;
    QTest::newRow("semicolon over comma, top") << QPoint(375, 188) << u"SpeedButton88"_s;
    QTest::newRow("right of the semicolon overlap") << QPoint(376, 200) << u"SpeedButton84"_s;
    QTest::newRow("dal over thal") << QPoint(362, 60) << u"SpeedButton36"_s;
    QTest::newRow("dal over thal, bottom") << QPoint(362, 76) << u"SpeedButton36"_s;
    QTest::newRow("left of the dal overlap") << QPoint(361, 60) << u"SpeedButton35"_s;

    // Places that are no key.
    const QRect blank = capRect(BlankCaps[0]).translated(PictureOffset);
    QTest::newRow("blank cap of row 3") << blank.center() << QString();
    QTest::newRow("logo, parrot") << LogoArea.translated(PictureOffset).topLeft() + QPoint(30, 40)
                                  << QString();
    QTest::newRow("logo, name") << LogoArea.translated(PictureOffset).topLeft() + QPoint(120, 15)
                                << QString();
    QTest::newRow("gap dad-sad") << QPoint(89, 65) << QString();
    QTest::newRow("right of dad") << QPoint(87, 60) << QString();
    QTest::newRow("gap between rows 1 and 2") << QPoint(300, 90) << QString();
    QTest::newRow("right of the caption keys") << QPoint(400, 15) << QString();
    QTest::newRow("panel border") << QPoint(0, 0) << QString();
    QTest::newRow("bare rows under the picture") << QPoint(300, 279) << QString();
    QTest::newRow("search column") << QPoint(780, 100) << QString();
}

void tst_Keys::keyAt()
{
    QFETCH(QPoint, point);
    QFETCH(QString, expected);
    const Key *key = keyboard::keyAt(point);
    QCOMPARE(key ? nameOf(key) : QString(), expected);
}

// The text area only ever gets Arabic-block text or a plain space from a key: no Western digit,
// no ASCII comma or percent, no no-break space.
void tst_Keys::appendedUnits()
{
    for (const Key &key : Keys) {
        if (key.action != Action::Append)
            continue;
        const bool arabic = key.unit >= 0x0600 && key.unit <= 0x06FF;
        QVERIFY2(arabic || key.unit == u' ', qPrintable(nameOf(&key)));
    }
    QCOMPARE(findKey(u"SpeedButton80")->unit, u' ');
    QCOMPARE(findKey(u"SpeedButton75")->action, Action::Copy);
    QCOMPARE(findKey(u"SpeedButton30")->action, Action::Clear);
}

void tst_Keys::hintsTypeTheirLetter_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("name");
    int letterKeys = 0;
    for (const Key &key : Keys) {
        if (key.row != Row::Letters1 && key.row != Row::Letters2)
            continue;
        ++letterKeys;
        QTest::newRow(qPrintable(QString::fromUtf16(key.hint))) // hints are unique, so are tags
            << QString::fromUtf16(key.hint) << QString(QChar(key.unit)) << QString::fromUtf16(key.name);
    }
    QVERIFY(letterKeys > 0);
}

// Typing the hint with the mode on must give the key's letter.
void tst_Keys::hintsTypeTheirLetter()
{
    QFETCH(QString, hint);
    QFETCH(QString, letter);
    QFETCH(QString, name);
    QVERIFY(!hint.isEmpty());
    QVERIFY(hint.size() <= 2);
    // The dotted H is only how the hint is drawn; the key typed is a capital H.
    const char16_t typed = hint.at(0) == QChar(0x1E24) ? u'H' : hint.at(0).unicode();
    QString text(QChar(compose::transliterate(typed)));
    compose::KeyDecision last = compose::filterKey(typed, true, true, 0);
    if (hint.size() == 2) {
        QCOMPARE(hint.at(1), QLatin1Char('\''));
        last = compose::filterKey(u'\'', true, false, text.back().unicode());
        text = compose::afterApostrophe(text.back().unicode());
    }
    QCOMPARE(text, letter);
    // The last key of the hint lights this very key: the screen teaches what the hint says.
    const Key *lit = keyboard::keyAppending(last.taught);
    QCOMPARE(lit ? nameOf(lit) : QString(), name);
}

void tst_Keys::keyAppending_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beh") << 0x0628 << u"SpeedButton42"_s;
    QTest::newRow("space") << 0x0020 << u"SpeedButton80"_s;
    QTest::newRow("fathatan, a bare mark") << 0x064B << u"SpeedButton5"_s;
    QTest::newRow("alef with madda, under the alef wasla cap") << 0x0622 << u"SpeedButton61"_s;
    QTest::newRow("teh marbuta, in front of its neighbour") << 0x0629 << u"SpeedButton69"_s;
    QTest::newRow("tcheh: the apostrophe makes it, no key has it") << 0x0686 << QString();
    QTest::newRow("Latin b") << int('b') << QString();
    QTest::newRow("Western digit") << int('7') << QString();
    QTest::newRow("null: copy and clear append nothing") << 0 << QString();
}

void tst_Keys::keyAppending()
{
    QFETCH(int, unit);
    QFETCH(QString, expected);
    const Key *key = keyboard::keyAppending(char16_t(unit));
    QCOMPARE(key ? nameOf(key) : QString(), expected);
}

// The Western digit above a digit cap is the value of the Arabic-Indic digit the key appends.
void tst_Keys::digitHints()
{
    int digits = 0;
    for (const Key &key : Keys) {
        if (key.unit < 0x0660 || key.unit > 0x0669) {
            QVERIFY2(key.row != Row::Digits || key.hint[0] == u'\0', qPrintable(nameOf(&key)));
            continue;
        }
        ++digits;
        QCOMPARE(QString::fromUtf16(key.hint), QString::number(key.unit - 0x0660));
    }
    QCOMPARE(digits, 10);
}

// Each cap outline within 5 pixels of its key on every side; the alef key overhangs its narrow cap
// on the right, and the caption keys are wider than the push buttons drawn under them.
void tst_Keys::capsLieUnderTheirKeys()
{
    for (const Key &key : Keys) {
        const QRect k = key.rect().translated(-PictureOffset);
        const QRect c = capRect(key);
        const int rightSlack = key.unit == u'\u0627' ? AlefOverhang : key.row == Row::Caption ? 13 : 5;
        QVERIFY2(qAbs(c.left() - k.left()) <= 5, qPrintable(nameOf(&key)));
        QVERIFY2(qAbs(c.top() - k.top()) <= 5, qPrintable(nameOf(&key)));
        QVERIFY2(qAbs(c.bottom() - k.bottom()) <= 5, qPrintable(nameOf(&key)));
        QVERIFY2(qAbs(c.right() - k.right()) <= rightSlack, qPrintable(nameOf(&key)));
        QVERIFY2(c.width() >= 20 && c.height() >= 14, qPrintable(nameOf(&key)));
    }
}

// Caps drawn from the table never run into one another, the blank cap included.
void tst_Keys::capsDoNotTouch()
{
    QList<QPair<QString, QRect>> caps;
    for (const Key &key : Keys)
        caps.append({nameOf(&key), capRect(key)});
    for (const BlankCap &blank : BlankCaps)
        caps.append({u"blank cap"_s, capRect(blank)});
    for (qsizetype i = 0; i < caps.size(); ++i)
        for (qsizetype j = i + 1; j < caps.size(); ++j)
            QVERIFY2(!caps[i].second.intersects(caps[j].second),
                     qPrintable(caps[i].first + u" / "_s + caps[j].first));
}

// Everything inside the blank cap's outline and the logo's upper part is keyless, so a click
// there runs nothing. (The logo's lowest part runs left of the first digit key.)
void tst_Keys::blankCapAndLogoHaveNoKey()
{
    const QRect blankInside = capRect(BlankCaps[0]).adjusted(2, 0, 0, 0).translated(PictureOffset);
    const QRect logoUpper =
        QRect(LogoArea.topLeft(), QPoint(LogoArea.right(), 225)).translated(PictureOffset);
    const QRect logoLower =
        QRect(QPoint(LogoArea.left(), 226), QPoint(80, LogoArea.bottom())).translated(PictureOffset);
    for (const Key &key : Keys) {
        QVERIFY2(!key.rect().intersects(blankInside), qPrintable(nameOf(&key)));
        QVERIFY2(!key.rect().intersects(logoUpper), qPrintable(nameOf(&key)));
        QVERIFY2(!key.rect().intersects(logoLower), qPrintable(nameOf(&key)));
    }
}

QTEST_APPLESS_MAIN(tst_Keys)
#include "tst_keys.moc"
