/*
 * Runs the Arabic dictionary through real files: words it must accept or refuse, broken copies
 * that must count as not available, where its folder is looked up, and what happens while it is
 * held. QTest runs a slot once for each row of the slot of the same name ending in _data. The
 * tests that need a good dictionary take it from dictionaryFolder(), so a changed environment
 * variable has to be put back before the next test. main() creates the application object first
 * and starts the tests only if the dictionary is there.
 */
#include "words/dictionary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "needsdictionary.h"

#include <cstdio>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// WriteOnly truncates, so the content replaces what the file held, and {} leaves it with zero
// bytes. The file is closed on return, before a Dictionary reads it. A failed QVERIFY leaves only
// this helper, not the calling test.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The Arabic files, copied so that one of them can be spoiled.
QString copyOfDictionary(const QTemporaryDir &dir)
{
    for (const char *name : {"/ar.aff", "/ar.dic"})
        QFile::copy(dictionaryFolder() + QLatin1String(name), dir.path() + QLatin1String(name));
    // The files live only as long as dir, so the caller keeps it in scope while using the path.
    return dir.path();
}

} // namespace

class tst_Dictionary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void judges_data();
    void judges();
    void notAvailable_data();
    void notAvailable();
    void folderNamedInArabic();
    void folderFromEnvironment();
    void holdDoesNotWait();
};

void tst_Dictionary::judges_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("salam") << str(u"سلام") << true;
    QTest::newRow("kitab") << str(u"كتاب") << true;
    QTest::newRow("with harakat") << str(u"سَلام") << true;
    QTest::newRow("letters as typed") << str(u"سالام") << false;
    QTest::newRow("kh typed as two") << str(u"كهالإل") << false;
    QTest::newRow("Latin") << u"salam"_s << false;
    QTest::newRow("empty") << QString() << false;
    // 200 letters of two bytes each make 400 bytes in UTF-8.
    QTest::newRow("too long for Hunspell") << QString(200, QChar(0x0633)) << false;
    // Half a surrogate pair has no valid UTF-8 form.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false;
}

void tst_Dictionary::judges()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    // Static, so that the files are loaded once for all rows.
    static const Dictionary dictionary(dictionaryFolder());
    QVERIFY(dictionary.isAvailable());
    QCOMPARE(dictionary.accepts(word), known);
    // An empty optional differs from false too, so this also checks that an answer was given.
    QCOMPARE(dictionary.tryAccepts(word), std::optional<bool>(known));
}

void tst_Dictionary::notAvailable_data()
{
    QTest::addColumn<QString>("spoil"); // which file, and how
    QTest::newRow("no folder") << u"folder"_s;
    QTest::newRow("no .aff") << u"aff missing"_s;
    QTest::newRow("empty .dic") << u"dic empty"_s;
    QTest::newRow("garbage .aff") << u"aff garbage"_s;
    QTest::newRow(".aff without an encoding") << u"aff bare"_s;
}

// Every broken dictionary is simply not there: no crash, nothing printed that matters.
void tst_Dictionary::notAvailable()
{
    QFETCH(QString, spoil);
    QTemporaryDir dir;
    // A fresh copy for each row, so one row's damage never reaches the next.
    QString folder = copyOfDictionary(dir);
    if (spoil == u"folder")
        folder = dir.path() + u"/nowhere"_s;
    else if (spoil == u"aff missing")
        QFile::remove(folder + u"/ar.aff"_s);
    else if (spoil == u"dic empty")
        write(folder + u"/ar.dic"_s, {});
    else if (spoil == u"aff garbage")
        write(folder + u"/ar.aff"_s, QByteArray(4096, '\xff'));
    else if (spoil == u"aff bare")
        write(folder + u"/ar.aff"_s, "FLAG long\n");
    const Dictionary dictionary(folder);
    QVERIFY(!dictionary.isAvailable());
    QCOMPARE(dictionary.accepts(str(u"سلام")), false);
    QVERIFY(dictionary.suggestions(str(u"سالام")).isEmpty());
}

// A folder named in a script that the system's 8-bit encoding may not spell (on Windows, the
// ANSI code page that Hunspell's file names go through).
void tst_Dictionary::folderNamedInArabic()
{
    QTemporaryDir parent;
    const QString folder = parent.path() + u"/\u0642\u0627\u0645\u0648\u0633"_s;
    QVERIFY(QDir().mkpath(folder));
    for (const char *name : {"/ar.aff", "/ar.dic"})
        QVERIFY(QFile::copy(dictionaryFolder() + QLatin1String(name), folder + QLatin1String(name)));
    const Dictionary dictionary(folder);
    QVERIFY(dictionary.isAvailable());
    QCOMPARE(dictionary.accepts(str(u"سلام")), true);
}

void tst_Dictionary::folderFromEnvironment()
{
    const QByteArray saved = qgetenv("KALIMORA_DICTIONARY_DIR");
    // Runs on an early return from a failed QCOMPARE as well.
    const auto restore = qScopeGuard([&] { qputenv("KALIMORA_DICTIONARY_DIR", saved); });
    qputenv("KALIMORA_DICTIONARY_DIR", "/opt/dictionaries");
    QCOMPARE(dictionaryFolder(), u"/opt/dictionaries"_s);
    // Empty counts as not set, which gives the platform's default folder.
    qputenv("KALIMORA_DICTIONARY_DIR", "");
#ifdef Q_OS_WIN
    QCOMPARE(dictionaryFolder(), QCoreApplication::applicationDirPath() + u"/hunspell"_s);
#else
    QCOMPARE(dictionaryFolder(), u"/usr/share/hunspell"_s);
#endif
}

// Held by one thread, the dictionary answers that thread and makes no other wait for it.
void tst_Dictionary::holdDoesNotWait()
{
    const Dictionary dictionary(dictionaryFolder());
    std::optional<Dictionary::Hold> held = dictionary.tryHold();
    QVERIFY(held);
    QCOMPARE(held->accepts(str(u"سلام")), true);
    QCOMPARE(held->accepts(str(u"سالام")), false);
    // Refused even on the thread that already holds it.
    QVERIFY(!dictionary.tryHold());
    // No answer, rather than false: the word is one the dictionary accepts.
    QVERIFY(!dictionary.tryAccepts(str(u"سلام")));
    // Gives up the hold, after which the same question is answered.
    held.reset();
    QCOMPARE(dictionary.tryAccepts(str(u"سلام")), std::optional<bool>(true));
}

int main(int argc, char **argv)
{
    // applicationDirPath() needs this object to exist.
    QCoreApplication app(argc, argv);
    if (support::dictionaryMissing())
        return support::Skipped;
    tst_Dictionary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dictionary.moc"
