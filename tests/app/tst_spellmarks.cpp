#include "app/spellmarks.h"
#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "lookup/openwebaddress.h"
#include "needsdictionary.h"
#include "probes.h"
#include "typing.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The spelling marks and proposals as the user meets them in the text area: typed through the
// real filter, judged by the real dictionary.

namespace {

using support::str;
using support::typeText;

using Spans = QList<QPair<int, int>>;

// The keyboard's second way to the menu, beside the Menu key's context menu event.
constexpr int ShiftF10 = -1;

} // namespace

class tst_SpellMarks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void wordIsMarkedOnceTheCaretLeavesIt();
    void marksFollowEditsAndUndo();
    void menuStartsWithProposals_data();
    void menuStartsWithProposals();
    void keysAtOnceTakeTheFirstProposal();
    void keptWavesMatchWavesDrawnAnew_data();
    void keptWavesMatchWavesDrawnAnew();
    void choosingReplacesInOneUndoStep();
    void marksStayOutOfClipboardAndAddresses();
    void switchingOffRemovesEveryMark();
    void strangeWordsChangeNothing_data();
    void strangeWordsChangeNothing();
    void noDictionarySaysSoInTheMenu();

private:
    // Opens the text area's context menu the way `reason` does and returns it, shown.
    QMenu *openMenu(QContextMenuEvent::Reason reason, int position);
    Spans marks() const { return SpellMarksProbe::marks(window->spellMarks()); }
    // Waits until the words in view have been judged since the last change.
    bool judged() const
    {
        return QTest::qWaitFor([this] { return !SpellMarksProbe::isPending(window->spellMarks()); }, 10000);
    }
    // The proposals at the head of the menu, once they are in it.
    QStringList proposalsIn(QMenu *menu) const;
    QString text() const { return window->Memo1->toPlainText(); }

    TfrmMain *window = nullptr;
};

void tst_SpellMarks::init()
{
    window = new TfrmMain;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(window->speller()->state() == words::Speller::State::Ready, 20000);
    window->Memo1->setFocus();
}

void tst_SpellMarks::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    delete window;
    window = nullptr;
}

QMenu *tst_SpellMarks::openMenu(QContextMenuEvent::Reason reason, int position)
{
    Memo *memo = window->Memo1;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    const QPoint at = memo->cursorRect(cursor).center();
    if (reason == QContextMenuEvent::Keyboard)
        memo->setTextCursor(cursor);
    QContextMenuEvent event(reason, at, memo->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo->viewport(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu;
}

void tst_SpellMarks::wordIsMarkedOnceTheCaretLeavesIt()
{
    typeText(window->Memo1, u"salam"_s);
    QCOMPARE(text(), str(u"سالام"));
    QVERIFY(judged());
    QCOMPARE(marks(), Spans{});
    typeText(window->Memo1, u" "_s);
    QTRY_COMPARE(marks(), (Spans{{0, 5}}));
    // A known word, typed with an Arabic layout, is not marked.
    typeText(window->Memo1, str(u"كتاب "));
    QVERIFY(judged());
    QCOMPARE(marks(), (Spans{{0, 5}}));
    typeText(window->Memo1, u"kitab 2024 "_s);
    QTRY_COMPARE(marks(), (Spans{{0, 5}, {11, 16}}));
    // Dialect words of the table are words, though the standard dictionary has none of them;
    // salam after them still is not.
    typeText(window->Memo1, str(u"عشان هيك دايما ") + u"salam "_s);
    QTRY_COMPARE(marks(), (Spans{{0, 5}, {11, 16}, {37, 42}}));
}

void tst_SpellMarks::marksFollowEditsAndUndo()
{
    typeText(window->Memo1, u"salam kitab "_s);
    QTRY_COMPARE(marks(), (Spans{{0, 5}, {6, 11}}));
    // Pasting a known word in front moves the marks with the text.
    window->Memo1->moveCursor(QTextCursor::Start);
    window->Memo1->insertPlainText(str(u"سلام "));
    QTRY_COMPARE(marks(), (Spans{{5, 10}, {11, 16}}));
    window->Memo1->undo();
    QTRY_COMPARE(marks(), (Spans{{0, 5}, {6, 11}}));
}

void tst_SpellMarks::menuStartsWithProposals_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // among the first three proposals
    QTest::newRow("right click on salam")
        << int(QContextMenuEvent::Mouse) << 2 << str(u"سالام") << str(u"سلام");
    QTest::newRow("Menu key after kitab")
        << int(QContextMenuEvent::Keyboard) << 11 << str(u"كإتاب") << str(u"كتاب");
    QTest::newRow("Shift+F10 after kitab") << ShiftF10 << 11 << str(u"كإتاب") << str(u"كتاب");
}

void tst_SpellMarks::menuStartsWithProposals()
{
    QFETCH(int, reason);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    typeText(window->Memo1, u"salam kitab "_s);
    QMenu *menu = nullptr;
    if (reason == ShiftF10) {
        QTextCursor cursor = window->Memo1->textCursor();
        cursor.setPosition(position);
        window->Memo1->setTextCursor(cursor);
        QTest::keyClick(window->Memo1, Qt::Key_F10, Qt::ShiftModifier);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    } else {
        menu = openMenu(QContextMenuEvent::Reason(reason), position);
    }
    QVERIFY(menu);
    const QStringList proposals = proposalsIn(menu);
    const QList<QAction *> actions = menu->actions();
    qsizetype i = proposals.size();
    QVERIFY(!proposals.isEmpty());
    QVERIFY(proposals.size() <= 7);
    QVERIFY2(proposals.mid(0, 3).contains(expected), qPrintable(proposals.join(u' ')));
    QVERIFY(!proposals.contains(typed));
    // Then the area's usual menu, and the switch for the marks.
    QVERIFY(actions.at(i)->isSeparator());
    QStringList rest;
    for (++i; i < actions.size(); ++i)
        rest.append(actions[i]->objectName());
    QVERIFY(rest.contains(u"edit-undo"_s));
    QVERIFY(rest.contains(u"edit-paste"_s));
    QVERIFY(rest.contains(u"select-all"_s));
    // The switches last: the marks, the list while typing, the replacement on Space.
    QCOMPARE(rest.mid(rest.size() - 3),
             (QStringList{u"spellMarks"_s, u"proposalsWhileTyping"_s, u"replaceOnSpace"_s}));
}

QStringList tst_SpellMarks::proposalsIn(QMenu *menu) const
{
    // The speller may still be busy when the menu opens: the proposals follow.
    if (!QTest::qWaitFor([menu] { return !menu->findChild<QAction *>(u"waitingForProposals"_s); }, 10000))
        return {};
    QStringList proposals;
    for (QAction *action : menu->actions()) {
        if (!action->objectName().startsWith(u"proposal"))
            break;
        proposals.append(action->text());
    }
    return proposals;
}

// Down and Enter pressed the moment the menu opens, whether or not its proposals are in yet:
// they take the first proposal, never the item that stood first while the menu waited.
void tst_SpellMarks::keysAtOnceTakeTheFirstProposal()
{
    typeText(window->Memo1, u"salam kitab "_s);
    // Other words keep the speller busy, as the list's questions would while typing.
    for (const QString &word : {str(u"مستشفياتهمان"), str(u"المعلوماتيها"), str(u"وسيكتبونهاا")})
        window->speller()->requestAdvice(word);
    QMenu *menu = openMenu(QContextMenuEvent::Mouse, 2);
    QVERIFY(menu);
    QString taken;
    connect(menu, &QMenu::triggered, this, [&taken](QAction *action) { taken = action->objectName(); });
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(taken, u"proposal0"_s);
    QVERIFY(text() != str(u"سالام كإتاب "));
    QVERIFY(text().endsWith(str(u" كإتاب ")));
}

// The waves of the words the keys did not move are kept from one repaint to the next; what is
// drawn from them is what the marks drawn anew give, after typing at the end, in the middle
// and across a wrapped paragraph.
void tst_SpellMarks::keptWavesMatchWavesDrawnAnew_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("at");       // where the keys go, -1 for the end
    QTest::addColumn<int>("selected"); // units selected there first
    QTest::addColumn<QString>("typed");
    const QString lines = str(u"سالام كإتاب سالام\nكإتاب سالام ");
    QString paragraph;
    while (paragraph.size() < 400)
        paragraph += str(u"سالام كإتاب ");
    QTest::newRow("end of a line") << lines << -1 << 0 << u"kitab"_s;
    QTest::newRow("start of a line") << lines << 18 << 0 << u"ba"_s;
    // A known word stays known with another first letter of another width: the marked word
    // after it keeps its place in the text and moves on the screen.
    QTest::newRow("a letter replaced") << str(u"سلام كإتاب سالام") << 0 << 1 << u"k"_s;
    QTest::newRow("end of a wrapped paragraph") << paragraph << -1 << 0 << u"kitab"_s;
    QTest::newRow("start of a wrapped paragraph") << paragraph << 0 << 0 << u"ba "_s;
}

void tst_SpellMarks::keptWavesMatchWavesDrawnAnew()
{
    QFETCH(QString, content);
    QFETCH(int, at);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    Memo *memo = window->Memo1;
    memo->setCursorWidth(0); // no caret in the pictures
    memo->setPlainText(content);
    memo->moveCursor(QTextCursor::End);
    QTRY_VERIFY(!marks().isEmpty());
    QVERIFY(judged());
    memo->viewport()->grab(); // the waves drawn and kept
    if (at >= 0) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(at);
        cursor.setPosition(at + selected, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
    for (QChar c : typed) {
        QTest::keyClick(memo, c.toLatin1());
        memo->viewport()->grab(); // each key's repaint draws from what was kept
    }
    memo->moveCursor(QTextCursor::End);
    QVERIFY(judged());
    const QImage kept = memo->viewport()->grab().toImage();
    window->spellMarks()->setEnabled(false);
    window->spellMarks()->setEnabled(true);
    QVERIFY(judged());
    QVERIFY(!marks().isEmpty());
    const QImage anew = memo->viewport()->grab().toImage();
    QVERIFY(kept == anew);
}

void tst_SpellMarks::choosingReplacesInOneUndoStep()
{
    typeText(window->Memo1, u"salam kitab "_s);
    QMenu *menu = openMenu(QContextMenuEvent::Mouse, 2);
    QVERIFY(menu);
    QVERIFY(!proposalsIn(menu).isEmpty());
    QAction *first = menu->findChild<QAction *>(u"proposal0"_s);
    QVERIFY(first);
    const QString proposal = first->text();
    first->trigger();
    menu->close();
    QCOMPARE(text(), proposal + str(u" كإتاب "));
    QCOMPARE(window->Memo1->textCursor().position(), proposal.size());
    QTest::keyClick(window->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), str(u"سالام كإتاب "));
}

void tst_SpellMarks::marksStayOutOfClipboardAndAddresses()
{
    typeText(window->Memo1, u"salam kitab"_s);
    typeText(window->Memo1, u" "_s);
    QTRY_COMPARE(marks().size(), 2);
    const QString typed = str(u"سالام كإتاب ");

    window->SpeedButton75Click(); // "copier"
    QCOMPARE(QGuiApplication::clipboard()->text(), typed);
    window->Memo1->selectAll();
    window->Memo1->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), typed);
    // No rich form of the copy carries an underline either.
    for (const QString &format : data->formats())
        QVERIFY2(!data->data(format).contains("underline"), qPrintable(format));

    QStringList addresses;
    lookup::setOpener([&addresses](const QString &address) { addresses.append(address); });
    QTest::mouseClick(window->findChild<SpeedButton *>(u"SpeedButton46"_s), Qt::LeftButton);
    lookup::setOpener({});
    QCOMPARE(addresses.size(), 1);
    // The address as the look-up builds it (spaces as %20), and nothing more.
    QVERIFY2(addresses.front().endsWith(QString(typed).replace(u' ', u"%20"_s)),
             qPrintable(addresses.front()));
}

void tst_SpellMarks::switchingOffRemovesEveryMark()
{
    typeText(window->Memo1, u"salam kitab "_s);
    QTRY_COMPARE(marks().size(), 2);
    QMenu *menu = openMenu(QContextMenuEvent::Mouse, 2);
    QVERIFY(menu);
    QAction *toggle = menu->findChild<QAction *>(u"spellMarks"_s);
    QVERIFY(toggle && toggle->isChecked());
    toggle->trigger();
    menu->close();
    QCOMPARE(marks(), Spans{});
    QVERIFY(window->Memo1->extraSelections().isEmpty());
    typeText(window->Memo1, u"khalil "_s);
    QVERIFY(judged());
    QCOMPARE(marks(), Spans{});
    // Off, the menu offers no proposals; on again, the marks come back.
    menu = openMenu(QContextMenuEvent::Mouse, 2);
    QVERIFY(!menu->findChild<QAction *>(u"proposal0"_s));
    menu->findChild<QAction *>(u"spellMarks"_s)->trigger();
    menu->close();
    QTRY_COMPARE(marks().size(), 3);
}

void tst_SpellMarks::strangeWordsChangeNothing_data()
{
    QTest::addColumn<QString>("content");
    // Longer runs without a break take Qt's own line layout minutes to wrap, marks or not; the
    // megabyte word is the candidates' test.
    QTest::newRow("64k units without a space") << QString(1 << 16, QChar(0x0633));
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + str(u"سالام") + QChar(0xDC00) + u" x"_s;
    QTest::newRow("Arabic and Latin in one word") << str(u"سالامabc كإتاب2x ");
    QTest::newRow("harakat and tatweel") << str(u"سَـلام كِتـاب ");
}

void tst_SpellMarks::strangeWordsChangeNothing()
{
    QFETCH(QString, content);
    window->Memo1->setPlainText(content);
    window->Memo1->moveCursor(QTextCursor::End);
    QVERIFY(judged());
    QMenu *menu = openMenu(QContextMenuEvent::Mouse, 1);
    QVERIFY(menu);
    menu->close();
    QCOMPARE(text(), content);
    // Words with harakat are judged without them: both are known words.
    if (content.contains(QChar(0x064E)))
        QCOMPARE(marks(), Spans{});
}

void tst_SpellMarks::noDictionarySaysSoInTheMenu()
{
    delete window;
    QTemporaryDir empty;
    const QByteArray saved = qgetenv("KALIMORA_DICTIONARY_DIR");
    qputenv("KALIMORA_DICTIONARY_DIR", empty.path().toLocal8Bit());
    window = new TfrmMain;
    window->show();
    QTRY_COMPARE(window->speller()->state(), words::Speller::State::Unavailable);
    qputenv("KALIMORA_DICTIONARY_DIR", saved);
    typeText(window->Memo1, u"salam kitab "_s);
    QVERIFY(judged());
    QCOMPARE(marks(), Spans{});
    QMenu *menu = openMenu(QContextMenuEvent::Mouse, 2);
    QVERIFY(menu);
    QAction *none = menu->findChild<QAction *>(u"noDictionary"_s);
    QVERIFY(none);
    QVERIFY(!none->isEnabled());
    QVERIFY(!menu->findChild<QAction *>(u"proposal0"_s));
    QVERIFY(!menu->findChild<QAction *>(u"spellMarks"_s));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (support::dictionaryMissing())
        return 77;
    tst_SpellMarks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellmarks.moc"
