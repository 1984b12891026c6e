// Writes the manual page from its template, filling in the transliteration tables from the
// filter's own functions: the page lists exactly the keys the program converts, whatever the
// tables become.
//
// Usage: make_manpage <template> <output>
// The template's lines ".\" <typed keys>" and ".\" <apostrophe rows>" become rows of tbl tables.

#include "compose/transliteration.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr QLatin1StringView TypedMarker = ".\\\" <typed keys>"_L1;
constexpr QLatin1StringView ApostropheMarker = ".\\\" <apostrophe rows>"_L1;

// Latin keys as troff prints them literally: a bare "-" may become a hyphen and a bare "'" an
// acute accent, so both are named.
QString latin(const QString &typed)
{
    QString out;
    for (QChar c : typed) {
        if (c == u'-')
            out += "\\-"_L1;
        else if (c == u'\'')
            out += "\\(aq"_L1;
        else if (c == u'\\')
            out += "\\e"_L1;
        else
            out += c;
    }
    return out;
}

QString hex(QChar c)
{
    return QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
}

// Arabic text as groff glyph names, so the page's source stays ASCII and no preprocessor has to
// guess its encoding; vowel marks and shadda follow their letter as they do in the text.
QString glyphs(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += u"\\[u"_s + hex(c) + u']';
    return out;
}

QString codePoints(const QString &text)
{
    QStringList points;
    for (QChar c : text)
        points << u"U+"_s + hex(c);
    return points.join(u' ');
}

// The printable ASCII keys, lower case before upper case, as a reader looks for them.
QList<char16_t> keysInReadingOrder()
{
    QList<char16_t> keys;
    for (char16_t key = 0x21; key < 0x7F; ++key) {
        if (key < u'A' || key > u'Z')
            keys << key;
    }
    for (char16_t key = u'A'; key <= u'Z'; ++key)
        keys << key;
    return keys;
}

QString converted(char16_t key)
{
    const char16_t letter = compose::transliterate(key);
    return letter == key ? QString() : QString(QChar(letter));
}

// One row per key that the filter converts, with its upper case beside it: the cases give
// different letters for some keys and the same for others, which reads best side by side.
QStringList typedRows()
{
    QStringList rows;
    for (char16_t key = 0x21; key < 0x7F; ++key) {
        if (key >= u'A' && key <= u'Z')
            continue; // beside its lower case
        const QString lower = converted(key);
        const bool letter = key >= u'a' && key <= u'z';
        const char16_t upperKey = letter ? char16_t(key - u'a' + u'A') : 0;
        const QString upper = letter ? converted(upperKey) : QString();
        if (lower.isEmpty() && upper.isEmpty())
            continue;
        QStringList cells{u"\\&"_s + latin(QString(QChar(key))), glyphs(lower), codePoints(lower)};
        if (upper.isEmpty())
            cells << QString() << QString() << QString();
        else
            cells << latin(QString(QChar(upperKey))) << glyphs(upper) << codePoints(upper);
        rows << cells.join(u'\t');
    }
    return rows;
}

// One row per letter that an apostrophe changes, in the order of the Arabic block, with the
// Latin keys that reach it: each key's letter followed by as many apostrophes as the steps take.
QStringList apostropheRows()
{
    std::map<char16_t, QStringList> typedAs;
    for (char16_t key : keysInReadingOrder()) {
        const QString first = converted(key);
        if (first.isEmpty())
            continue;
        QString sequence(QChar{key});
        char16_t last = first.front().unicode();
        // Bounded, since a cycle in the apostrophe table would otherwise never end here.
        for (int step = 0; step < 0x100; ++step) {
            const QString after = compose::afterApostrophe(last);
            if (after == QString(QChar(last)))
                break;
            sequence += u'\'';
            typedAs[last] << latin(sequence);
            if (after.size() != 1)
                break;
            last = after.front().unicode();
        }
    }

    QStringList rows;
    for (char16_t last = 0x0600; last <= 0x06FF; ++last) {
        const QString before(QChar{last});
        const QString after = compose::afterApostrophe(last);
        if (after == before)
            continue;
        const auto found = typedAs.find(last);
        const QString keys = found == typedAs.end() ? u"\\(em"_s : found->second.join(u", "_s);
        rows << QStringList{glyphs(before), codePoints(before), glyphs(after), codePoints(after), keys}.join(
            u'\t');
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manpage <template> <output>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_manpage: cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList rowsOfTyped = typedRows();
    const QStringList rowsOfApostrophe = apostropheRows();
    if (rowsOfTyped.isEmpty() || rowsOfApostrophe.isEmpty()) {
        std::fprintf(stderr, "make_manpage: the transliteration tables gave no rows\n");
        return 1;
    }

    QStringList page;
    int typedMarkers = 0;
    int apostropheMarkers = 0;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line == TypedMarker) {
            page << rowsOfTyped;
            ++typedMarkers;
        } else if (line == ApostropheMarker) {
            page << rowsOfApostrophe;
            ++apostropheMarkers;
        } else {
            page << line;
        }
    }
    // A template that lost a marker would ship a page without its table.
    if (typedMarkers != 1 || apostropheMarkers != 1) {
        std::fprintf(stderr, "make_manpage: %s must hold each table marker once\n", argv[1]);
        return 1;
    }

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        || out.write(page.join(u'\n').toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
