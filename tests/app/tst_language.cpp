// The program in the desktop's language: for each LANGUAGE, LC_ALL and LANG of a row, the text
// area's menu (Qt's own items and ours, and its direction), the names a screen reader hears, the
// first line of --help and a display error line; with the dictionary, the words' switches, the
// list of proposals while typing, and where the Arabic proposals and our items are drawn. The
// language is read once per process, so each row runs language_probe (the windows as main()
// builds them) and the program itself.

#include "settings.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a person meets in one language.
struct Expected
{
    QStringList standardItems; // Qt's own, from its catalog
    QString noDictionary;      // ours
    QString menuDirection;
    QString textArea;
    QString flag; // the Indian flag, which translates into Hindi
    QString key;  // the key of seen
    QString linkDescription;
    QString helpLine;
    QString displayError;
    QStringList switches; // the marks, the list while typing, the replacement on Space
    QString listName;
    QString listDescription;
    QString itemsAlignment; // our switches, check boxes and texts, drawn on the language's side
};

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

Expected expected(const QString &language)
{
    const QString version = str(settings::Version);
    if (language == u"fr")
        return {
            {u"Annuler"_s, u"R\u00E9tablir"_s, u"Couper"_s, u"Copier"_s, u"Coller"_s, u"Supprimer"_s,
             u"Tout s\u00E9lectionner"_s},
            u"Aucun dictionnaire arabe trouv\u00E9"_s,
            u"ltr"_s,
            u"Texte"_s,
            u"Traduire en hindi"_s,
            u"sine"_s,
            u"Ouvre dans le navigateur la page du clavier arabe de l'auteur"_s,
            u"Kalimora arabe %1 : \u00E9crire l'arabe sans clavier arabe"_s.arg(version),
            u"kalimora: impossible de se connecter \u00E0 un affichage X (DISPLAY n'est pas d\u00E9fini)"_s,
            {u"Souligner les mots arabes inconnus"_s, u"Proposer des mots pendant la saisie"_s,
             u"Remplacer le mot par la premi\u00E8re proposition avec Espace"_s},
            u"Propositions"_s,
            u"Bas et Haut choisissent une proposition, Entr\u00E9e l'\u00E9crit, \u00C9chap ferme la liste"_s,
            u"left"_s};
    if (language == u"ar")
        return {{str(u"\u062A\u0631\u0627\u062C\u0639"),                           // taraja'
                 str(u"\u0623\u0639\u062F"),                                       // a'id
                 str(u"\u0642\u0635\u0651"),                                       // qussa
                 str(u"\u0627\u0646\u0633\u062E"),                                 // insakh
                 str(u"\u0623\u0644\u0635\u0642"),                                 // alsiq
                 str(u"\u0627\u062D\u0630\u0641"),                                 // ihdhif
                 str(u"\u062D\u062F\u0651\u062F \u0627\u0644\u0643\u0644\u0651")}, // haddid al-kull
                str(u"\u0644\u0645 \u064A\u064F\u0639\u062B\u0631 \u0639\u0644\u0649 "
                    u"\u0642\u0627\u0645\u0648\u0633 "
                    u"\u0639\u0631\u0628\u064A"),
                u"rtl"_s,
                str(u"\u0627\u0644\u0646\u0635"),
                str(u"\u062A\u0631\u062C\u0645\u0629 \u0625\u0644\u0649 "
                    u"\u0627\u0644\u0647\u0646\u062F\u064A\u0629"),
                str(u"\u0633\u064A\u0646"), // seen
                str(u"\u064A\u0641\u062A\u062D \u0641\u064A \u0627\u0644\u0645\u062A\u0635\u0641\u062D "
                    u"\u0635\u0641\u062D"
                    u"\u0629 \u0644\u0648\u062D\u0629 \u0627\u0644\u0645\u0641\u0627\u062A\u064A\u062D "
                    u"\u0627\u0644\u0639"
                    u"\u0631\u0628\u064A\u0629 \u0639\u0644\u0649 \u0645\u0648\u0642\u0639 "
                    u"\u0627\u0644\u0645\u0637\u0648"
                    u"\u0651\u0631"),
                u"Kalimora arabe "_s + version
                    + str(u": \u0643\u062A\u0627\u0628\u0629 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "
                          u"\u062F\u0648"
                          u"\u0646 \u0644\u0648\u062D\u0629 \u0645\u0641\u0627\u062A\u064A\u062D "
                          u"\u0639\u0631\u0628\u064A"
                          u"\u0629"),
                str(u"kalimora: \u062A\u0639\u0630\u0651\u0631 \u0627\u0644\u0627\u062A\u0635\u0627\u0644 "
                    u"\u0628\u062E"
                    u"\u0627\u062F\u0645 \u0639\u0631\u0636 X (\u0627\u0644\u0645\u062A\u063A\u064A\u0631 "
                    u"DISPLAY "
                    u"\u063A\u064A\u0631 \u0645\u062D\u062F\u062F)"),
                {str(u"تسطير الكلمات العربية غير المعروفة"), str(u"اقتراح كلمات أثناء الكتابة"),
                 str(u"استبدال الكلمة بأول اقتراح عند الضغط على المسافة")},
                str(u"اقتراحات"),
                str(u"اختر اقتراحًا بالسهمين لأسفل ولأعلى، واكتبه بـ Enter، وأغلق القائمة بـ Esc"),
                u"right"_s};
    return {{u"Undo"_s, u"Redo"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Delete"_s, u"Select All"_s},
            u"No Arabic dictionary found"_s,
            u"ltr"_s,
            u"Text"_s,
            u"Translate into Hindi"_s,
            u"seen"_s,
            u"Opens the maker's Arabic keyboard page in the browser"_s,
            u"Kalimora arabe %1: write Arabic without an Arabic keyboard layout"_s.arg(version),
            u"kalimora: cannot connect to an X display (DISPLAY is not set)"_s,
            {u"Underline unknown Arabic words"_s, u"Show proposals while typing"_s,
             u"Replace a word by its first proposal on Space"_s},
            u"Proposals"_s,
            u"Down and Up choose a proposal, Enter writes it, Escape closes the list"_s,
            u"left"_s};
}

// The environment of a desktop in the row's language: its own variables, none of the caller's.
QProcessEnvironment desktop(const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.err = u"(did not finish)"_s;
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class tst_Language : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheDesktop_data();
    void followsTheDesktop();
    void wordsFollowTheDesktop_data();
    void wordsFollowTheDesktop();
};

void tst_Language::followsTheDesktop_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("language");

    QTest::newRow("fr_FR.UTF-8") << QStringList{u"LANG=fr_FR.UTF-8"_s} << u"fr"_s;
    QTest::newRow("ar_EG.UTF-8") << QStringList{u"LANG=ar_EG.UTF-8"_s} << u"ar"_s;
    QTest::newRow("en_US.UTF-8") << QStringList{u"LANG=en_US.UTF-8"_s} << u"en"_s;
    // A language without a catalog falls back to English, Qt's texts with ours.
    QTest::newRow("de_DE.UTF-8") << QStringList{u"LANG=de_DE.UTF-8"_s} << u"en"_s;
    QTest::newRow("unknown") << QStringList{u"LANG=xx_YY.UTF-8"_s} << u"en"_s;
    // LANGUAGE lists preferences, the first known one winning; LC_ALL comes before LANG.
    QTest::newRow("LANGUAGE=de:ar, LANG=fr")
        << QStringList{u"LANGUAGE=de:ar"_s, u"LANG=fr_FR.UTF-8"_s} << u"ar"_s;
    QTest::newRow("LANGUAGE=en:fr") << QStringList{u"LANGUAGE=en:fr"_s, u"LANG=fr_FR.UTF-8"_s} << u"en"_s;
    QTest::newRow("LC_ALL=fr, LANG=ar")
        << QStringList{u"LC_ALL=fr_FR.UTF-8"_s, u"LANG=ar_EG.UTF-8"_s} << u"fr"_s;
}

void tst_Language::followsTheDesktop()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, language);
    const Expected want = expected(language);

    QTemporaryDir noDictionary;
    QVERIFY(noDictionary.isValid());
    QProcessEnvironment environment = desktop(variables);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"KALIMORA_DICTIONARY_DIR"_s, noDictionary.path());
    const Run probe = run(QString::fromUtf8(KALIMORA_LANGUAGE_PROBE), {}, environment);
    QVERIFY2(probe.status == 0, qPrintable(probe.err));
    QMap<QString, QString> seen;
    for (const QString &line : probe.out.split(u'\n', Qt::SkipEmptyParts))
        seen.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));

    QCOMPARE(seen.value(u"language"_s), language);
    QCOMPARE(seen.value(u"menu items"_s).split(u'|').mid(0, want.standardItems.size()), want.standardItems);
    QCOMPARE(seen.value(u"menu direction"_s), want.menuDirection);
    // The windows are laid out in pixels, the same in every language.
    QCOMPARE(seen.value(u"window direction"_s), u"ltr"_s);
    QCOMPARE(seen.value(u"about box direction"_s), u"ltr"_s);
    QCOMPARE(seen.value(u"text area"_s), want.textArea);
    QCOMPARE(seen.value(u"flag"_s), want.flag);
    QCOMPARE(seen.value(u"key"_s), want.key);
    // The mode's name and the link's caption are the program's own texts, never translated.
    QCOMPARE(seen.value(u"toggle"_s), u"Re3vuzi"_s);
    QCOMPARE(seen.value(u"link"_s), u"Website : "_s + str(settings::SiteAddress) + u'/');
    QCOMPARE(seen.value(u"link description"_s), want.linkDescription);

    const Run help = run(QString::fromUtf8(KALIMORA_PROGRAM), {u"--help"_s}, desktop(variables));
    QCOMPARE(help.status, 0);
    QCOMPARE(help.out.section(u'\n', 0, 0), want.helpLine);

    QProcessEnvironment noDisplay = desktop(variables);
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        noDisplay.remove(QString::fromLatin1(name));
    const Run error = run(QString::fromUtf8(KALIMORA_PROGRAM), {}, noDisplay);
    QCOMPARE(error.status, 1);
    QCOMPARE(error.err, want.displayError + u'\n');
    QCOMPARE(seen.value(u"no dictionary"_s), want.noDictionary);
}

void tst_Language::wordsFollowTheDesktop_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("language");

    QTest::newRow("fr_FR.UTF-8") << QStringList{u"LANG=fr_FR.UTF-8"_s} << u"fr"_s;
    QTest::newRow("ar_EG.UTF-8") << QStringList{u"LANG=ar_EG.UTF-8"_s} << u"ar"_s;
    QTest::newRow("en_US.UTF-8") << QStringList{u"LANG=en_US.UTF-8"_s} << u"en"_s;
    QTest::newRow("unknown") << QStringList{u"LANG=xx_YY.UTF-8"_s} << u"en"_s;
}

void tst_Language::wordsFollowTheDesktop()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, language);
    const Expected want = expected(language);

    QProcessEnvironment environment = desktop(variables);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Run probe = run(QString::fromUtf8(KALIMORA_LANGUAGE_PROBE), {u"--words"_s}, environment);
    if (probe.status == 77)
        QSKIP(qPrintable(probe.out.trimmed()));
    QVERIFY2(probe.status == 0, qPrintable(probe.err));
    QMap<QString, QString> seen;
    for (const QString &line : probe.out.split(u'\n', Qt::SkipEmptyParts))
        seen.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));

    QCOMPARE(seen.value(u"language"_s), language);
    QCOMPARE((QStringList{seen.value(u"spellMarks"_s), seen.value(u"proposalsWhileTyping"_s),
                          seen.value(u"replaceOnSpace"_s)}),
             want.switches);
    QCOMPARE(seen.value(u"menu direction"_s), want.menuDirection);
    QCOMPARE(seen.value(u"menu switches"_s), want.itemsAlignment);
    // The proposals are Arabic words: right-aligned, as in the text, in every language's menu.
    QCOMPARE(seen.value(u"menu proposals"_s), u"right"_s);

    // The list is laid out in the language's direction; its rows are Arabic words all the same.
    QCOMPARE(seen.value(u"list direction"_s), want.menuDirection);
    QCOMPARE(seen.value(u"list rows"_s), u"right"_s);
    QCOMPARE(seen.value(u"list name"_s), want.listName);
    QCOMPARE(seen.value(u"list description"_s), want.listDescription);
}

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
