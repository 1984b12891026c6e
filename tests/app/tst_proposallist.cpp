#include "app/proposallist.h"
#include "app/spellmarks.h"
#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "app/wordproposals.h"
#include "lookup/openwebaddress.h"
#include "needsdictionary.h"
#include "probes.h"
#include "typing.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

// The list of proposals under the word being typed, as a person meets it: keys typed through the
// real filter into the real window, judged by the real dictionary.

namespace {

using support::str;
using support::typeText;

// Five letters, with an alef under hamza for the "i". The plain spelling without that letter
// serves below as the known word, so this one draws proposals.
const QString Kitab = str(u"كإتاب"); // "kitab" through the filter

// Adds up what a widget is asked to paint.
class RepaintWatcher : public QObject
{
public:
    // The watcher must not outlive its use in the test; as a QObject it drops out of the widget's
    // filters when it is destroyed.
    explicit RepaintWatcher(QWidget *widget) { widget->installEventFilter(this); }
    QRegion repainted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the widget, so watching does not stop the painting.
        return false;
    }
};

} // namespace

class tst_ProposalList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void showsOnlyWhereItShould_data();
    void showsOnlyWhereItShould();
    void liesUnderTheWord_data();
    void liesUnderTheWord();
    void staysInsideTheWindow_data();
    void staysInsideTheWindow();
    void downThenEnterTakesTheFirstProposal();
    void enterWithNothingHighlightedBreaksTheLine();
    void downAndUpMoveThroughTheRows();
    void aSecondAnswerKeepsTheHighlight();
    void escapeClosesTheList();
    void clickTakesAProposal();
    void otherKeysDoWhatTheyDid_data();
    void otherKeysDoWhatTheyDid();
    void keysAtOnceWaitForTheWordAsItNowIs();
    void hidesWhenTheCaretLeaves_data();
    void hidesWhenTheCaretLeaves();
    void learningLeadsWithinTheSession_data();
    void learningLeadsWithinTheSession();
    void replacementOnSpace_data();
    void replacementOnSpace();
    void noReplacementBeforeTheAnswer();
    void menuSwitches();
    void neverReachesClipboardOrAddress();
    void chatSpelling_data();
    void chatSpelling();
    void oddWordsShowNothingAndChangeNothing_data();
    void oddWordsShowNothingAndChangeNothing();
    void theWordBeforeRanks_data();
    void theWordBeforeRanks();
    void screenReadersReadTheRows();

private:
    Memo *memo() const { return window->Memo1; }
    WordProposals *proposals() const { return window->proposals(); }
    ProposalList *list() const { return WordProposalsProbe::list(proposals()); }
    QString text() const { return window->Memo1->toPlainText(); }
    // Waits until the list has the advice for the word at the caret, or knows it has none.
    bool settled() const;
    // The proposals the speller gives for `word` now, as the list shows them.
    QStringList proposalsFor(const QString &word) const;
    QMenu *openMenu(int position);

    // Made in init() and deleted in cleanup(). The accessors above read through it on each call,
    // so they are valid only between the two.
    TfrmMain *window = nullptr;
};

// Runs before each test and each data row. The order matters: the speller must be ready before a
// test types, and the window must be active before the text area can really hold the focus.
void tst_ProposalList::init()
{
    window = new TfrmMain;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The dictionary becomes ready while events run, so its state is polled, for up to 20 seconds,
    // instead of being read once.
    QTRY_VERIFY_WITH_TIMEOUT(window->speller()->state() == words::Speller::State::Ready, 20000);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    memo()->setFocus();
}

void tst_ProposalList::cleanup()
{
    // A test may end with a menu still open, on purpose or after a failed check. It is closed
    // while its window still exists, so it can't stay the active popup for the next test.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Drops the opener that one test installs. That lambda holds a reference to a local list,
    // which is gone once the test function has returned.
    lookup::setOpener({});
    delete window;
    window = nullptr;
}

bool tst_ProposalList::settled() const
{
    return QTest::qWaitFor([this] { return !WordProposalsProbe::isPending(proposals()); }, 10000);
}

// Asks the speller directly, so the expected rows come from the same dictionary as the list and no
// test has to hard-code them. The result is cut to ListRows as the list's is. On a timeout it
// returns one marker text, which makes a comparison with real rows fail.
QStringList tst_ProposalList::proposalsFor(const QString &word) const
{
    std::optional<words::Advice> advice;
    QObject context;
    // Connected before anything is asked, so an answer can't slip by. The answers are filtered by
    // word because the window's own requests use the same signal. The local context object ends
    // the connection on return, before the captured variables go.
    connect(window->speller(), &words::Speller::adviceReady, &context, [&](const words::Advice &answer) {
        if (answer.word == word)
            advice = answer;
    });
    // Advice already at hand is used at once; only an empty result leads to a request and a wait.
    advice = window->speller()->adviceNow(word);
    if (!advice)
        window->speller()->requestAdvice(word);
    if (!QTest::qWaitFor([&] { return advice.has_value(); }, 10000))
        return {u"(no answer)"_s};
    return advice->proposals.mid(0, WordProposals::ListRows);
}

// Sends a context menu event at the place of the given text position, as a right click there
// would. It returns null if no popup opened or the popup is not a QMenu, so callers check the
// result first.
QMenu *tst_ProposalList::openMenu(int position)
{
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(position);
    const QPoint at = memo()->cursorRect(cursor).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo()->viewport(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void tst_ProposalList::showsOnlyWhereItShould_data()
{
    QTest::addColumn<QString>("before"); // the text already there, the caret after it
    QTest::addColumn<bool>("modeOff");
    QTest::addColumn<QString>("typed");
    // Each entry holds a key and its modifiers in one int, which the test splits again with
    // KeyboardModifierMask.
    QTest::addColumn<QList<int>>("keys"); // pressed after the typing
    QTest::addColumn<bool>("shown");

    QTest::newRow("unknown word") << QString() << false << u"kitab"_s << QList<int>{} << true;
    QTest::newRow("after another word") << str(u"سلام ") << false << u"kitab"_s << QList<int>{} << true;
    QTest::newRow("known word") << QString() << false << str(u"كتاب") << QList<int>{} << false;
    QTest::newRow("one letter") << QString() << false << u"k"_s << QList<int>{} << false;
    QTest::newRow("mode off, Arabic letters") << QString() << true << Kitab << QList<int>{} << false;
    QTest::newRow("mode off, Latin letters") << QString() << true << u"kitab"_s << QList<int>{} << false;
    // The typed letters join the Latin ones already there, with no space between, so the word at
    // the caret mixes two scripts.
    QTest::newRow("Latin and Arabic in one word") << u"abc"_s << false << u"kitab"_s << QList<int>{} << false;
    // Right moves back through a right-to-left word.
    QTest::newRow("caret inside the word")
        << QString() << false << u"kitab"_s << QList<int>{Qt::Key_Right} << false;
    // Home goes to the start of the line and Shift+End selects to its end. The caret is then after
    // the word again, but with a selection.
    QTest::newRow("the whole word selected")
        << QString() << false << u"kitab"_s << QList<int>{Qt::Key_Home, int(Qt::ShiftModifier) | Qt::Key_End}
        << false;
}

void tst_ProposalList::showsOnlyWhereItShould()
{
    QFETCH(QString, before);
    QFETCH(bool, modeOff);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(bool, shown);

    if (modeOff)
        QTest::mouseClick(window->BtnActive, Qt::LeftButton);
    QCOMPARE(window->transliterating(), !modeOff);
    memo()->setFocus();
    memo()->setPlainText(before);
    // setPlainText leaves the caret at the start, and the typed word has to follow the text
    // already there.
    memo()->moveCursor(QTextCursor::End);
    typeText(memo(), typed);
    for (const int key : keys)
        QTest::keyClick(memo(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QVERIFY(settled());
    QCOMPARE(list()->isVisible(), shown);
    if (shown) {
        // Everything after the text that was there first is the typed word. This holds because
        // rows that expect a list start empty or with text ending in a space: "سلام " is 5 units
        // long, so the word starts at 5.
        const QString word = text().sliced(before.size());
        QCOMPARE(list()->rows(), proposalsFor(word));
        QVERIFY(!list()->rows().isEmpty());
        QVERIFY(list()->rows().size() <= WordProposals::ListRows);
        // The word as typed must not be offered as its own correction.
        QVERIFY(!list()->rows().contains(word));
        // The list opens with no row highlighted, which is what leaves Enter free to break the
        // line.
        QCOMPARE(list()->highlighted(), -1);
    }
    // It never takes the keyboard.
    QCOMPARE(QApplication::focusWidget(), memo());
}

void tst_ProposalList::liesUnderTheWord_data()
{
    QTest::addColumn<QString>("before");

    QTest::newRow("first word, at the right") << QString();
    QTest::newRow("second word") << str(u"سلام ");
    QTest::newRow("third line") << str(u"سلام\nسلام\n");
}

void tst_ProposalList::liesUnderTheWord()
{
    QFETCH(QString, before);
    memo()->setPlainText(before);
    memo()->moveCursor(QTextCursor::End);
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());

    // In right-to-left text the start of the word is its right edge, so this position gives the
    // edge that the list must line up with. A line break counts as one position, so the length of
    // the text before is also the position.
    QTextCursor startOfWord(memo()->document());
    startOfWord.setPosition(int(before.size()));
    const QRect first = memo()->cursorRect(startOfWord);
    const QRect last = memo()->cursorRect();
    QCOMPARE(first.top(), last.top());
    // The caret's rectangle is in viewport coordinates and the list's geometry in the window's, so
    // the point is mapped before the two are compared.
    const QPoint wordRight = memo()->viewport()->mapTo(window, QPoint(first.center().x(), last.bottom()));
    // Just under the line of the word, its right edge under the word's.
    const QRect box = list()->geometry();
    // The list must start strictly below the line, but at most a quarter of the line's height
    // lower. A caret 40 pixels high would allow a gap of up to 10.
    QVERIFY2(
        box.top() > wordRight.y() && box.top() <= wordRight.y() + last.height() / 4,
        qPrintable(u"the list's top at %1, the word's line ends at %2"_s.arg(box.top()).arg(wordRight.y())));
    // QRect::right() is left plus width minus one, so a box at 300 that is 100 wide reports 399.
    // Adding one gives the real edge, 400.
    QCOMPARE(box.right() + 1, wordRight.x());
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(box));

    // Clear of what the next key repaints, or each key in the word would paint its line through
    // a clip with a hole cut for the list.
    const RepaintWatcher watcher(memo()->viewport());
    // Taken before the key is typed, because new advice may resize or move the list, while the
    // question is what gets painted around the list as it stands now.
    const QRect listInViewport(memo()->viewport()->mapFrom(window, box.topLeft()), box.size());
    typeText(memo(), u"a"_s);
    // Typing only schedules the painting; the paint event comes when the event loop runs.
    QTRY_VERIFY(!watcher.repainted.isEmpty());
    QVERIFY2(
        !watcher.repainted.boundingRect().intersects(listInViewport),
        qPrintable(u"the key repainted %1 rectangles around the list"_s.arg(watcher.repainted.rectCount())));
}

// Where the word's place would put the list out of the window, it moves in: right to the left
// edge, or above the word's line at the bottom.
void tst_ProposalList::staysInsideTheWindow_data()
{
    QTest::addColumn<QPoint>("topRight"); // where the word would put it
    QTest::addColumn<int>("lineTop");     // the top of the word's line
    QTest::addColumn<bool>("atLeftEdge");
    QTest::addColumn<bool>("above");

    QTest::newRow("room enough") << QPoint(400, 100) << 70 << false << false;
    QTest::newRow("at the left edge") << QPoint(20, 100) << 70 << true << false;
    QTest::newRow("at the bottom") << QPoint(400, 580) << 550 << false << true;
    QTest::newRow("bottom left corner") << QPoint(5, 585) << 560 << true << true;
}

void tst_ProposalList::staysInsideTheWindow()
{
    QFETCH(QPoint, topRight);
    QFETCH(int, lineTop);
    QFETCH(bool, atLeftEdge);
    QFETCH(bool, above);
    // Rows and position are set directly, without typing or the speller, so the limits can be
    // tried with exact numbers.
    list()->setRows({str(u"كتاب"), str(u"كاتب"), str(u"كتب")});
    list()->place(topRight, lineTop);
    const QRect box = list()->geometry();
    // The list normally ends at topRight and extends to the left. With topRight at 20, a list
    // wider than 20 pixels would start at a negative x, so it is held at 0.
    QCOMPARE(box.left(), atLeftEdge ? 0 : topRight.x() - box.width());
    // The window is 591 pixels high, so a list starting at 580 has 11 pixels left. It then goes
    // above the line, with its bottom at lineTop: 550 minus its own height gives the top.
    QCOMPARE(box.top(), above ? lineTop - box.height() : topRight.y());
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(box));
}

void tst_ProposalList::downThenEnterTakesTheFirstProposal()
{

    typeText(memo(), u"salam kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    // Remembered now, because the pick hides the list and its rows may no longer be there to read.
    const QString first = list()->rows().first();
    QTest::keyClick(memo(), Qt::Key_Down);
    QCOMPARE(list()->highlighted(), 0);
    QCOMPARE(text(), str(u"سالام ") + Kitab); // nothing changes until the pick
    QTest::keyClick(memo(), Qt::Key_Return);
    QCOMPARE(text(), str(u"سالام ") + first);
    QCOMPARE(memo()->textCursor().position(), text().size());
    QVERIFY(!list()->isVisible());
    // A single undo must bring back the typed spelling, so the pick has to be one undo step and
    // not a deletion followed by an insertion.
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), str(u"سالام ") + Kitab);
}

void tst_ProposalList::enterWithNothingHighlightedBreaksTheLine()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    QTest::keyClick(memo(), Qt::Key_Return);
    QCOMPARE(text(), Kitab + u'\n');
    // The caret now stands on an empty line with no word to advise on, so the list has to be gone
    // once things have settled.
    QVERIFY(settled());
    QVERIFY(!list()->isVisible());
}

void tst_ProposalList::downAndUpMoveThroughTheRows()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    const int rows = int(list()->rows().size());
    // Two presses more than there are rows, to show that Down stops at the end and does not wrap.
    // With three rows, five presses end on row 2, two Ups reach row 0, and one more Up gives -1.
    for (int i = 0; i < rows + 2; ++i)
        QTest::keyClick(memo(), Qt::Key_Down);
    QCOMPARE(list()->highlighted(), rows - 1); // the last row holds
    for (int i = rows - 1; i > 0; --i)
        QTest::keyClick(memo(), Qt::Key_Up);
    QCOMPARE(list()->highlighted(), 0);
    // Up on the first row: back to the text, the list still there.
    QTest::keyClick(memo(), Qt::Key_Up);
    QCOMPARE(list()->highlighted(), -1);
    QVERIFY(list()->isVisible());
    QCOMPARE(text(), Kitab);
    QCOMPARE(memo()->textCursor().position(), Kitab.size());
}

// The speller may answer again for the same word, once Hunspell's own proposals are in: the
// rows change, the highlighted one stays highlighted wherever it now stands.
void tst_ProposalList::aSecondAnswerKeepsTheHighlight()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->rows().size() >= 2);
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Down);
    const QString highlighted = list()->rows().at(1);
    // Traced with rows A, B, C: two Downs highlight B. Moving B to the front gives B, A, C, and
    // the new word before it gives new, B, A, C, so B stands at row 1 and Enter must take B.
    QStringList again = list()->rows();
    again.move(1, 0);
    again.prepend(str(u"كتابة"));
    // Emitted by the test in the speller's place. The fields are the word, whether it is known,
    // its proposals, and whether the first may replace it on Space. The rows are checked right
    // after, with no wait, so the list has to follow the signal at once.
    Q_EMIT window->speller()->adviceReady(words::Advice{Kitab, false, again, false});
    QCOMPARE(list()->rows(), again.mid(0, WordProposals::ListRows));
    QCOMPARE(list()->highlighted(), 1);
    QCOMPARE(list()->rows().at(1), highlighted);
    QTest::keyClick(memo(), Qt::Key_Return);
    QCOMPARE(text(), highlighted);
}

void tst_ProposalList::escapeClosesTheList()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    // With a row highlighted, Escape must still only close the list and not take that row.
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Escape);
    QVERIFY(!list()->isVisible());
    QCOMPARE(text(), Kitab);
    // A key that leaves the word as it is does not bring it back; one that changes it does.
    QTest::keyClick(memo(), Qt::Key_Shift);
    QVERIFY(settled());
    QVERIFY(!list()->isVisible());
    QTest::keyClick(memo(), Qt::Key_Backspace);
    QVERIFY(settled());
    // Whether the shortened word has proposals depends on the dictionary, so the expected
    // visibility is worked out from the speller's answer.
    QCOMPARE(list()->isVisible(), !proposalsFor(Kitab.chopped(1)).isEmpty());
}

void tst_ProposalList::clickTakesAProposal()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->rows().size() >= 2);
    const QString second = list()->rows().at(1);
    // The click goes to the list widget itself, at the middle of its second row. The checks after
    // it show that the list took the click without taking the focus from the text.
    QTest::mouseClick(list(), Qt::LeftButton, Qt::NoModifier, list()->rowRect(1).center());
    QCOMPARE(text(), second);
    QCOMPARE(memo()->textCursor().position(), second.size());
    QCOMPARE(QApplication::focusWidget(), memo());
    QVERIFY(!list()->isVisible());
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), Kitab);
}

void tst_ProposalList::otherKeysDoWhatTheyDid_data()
{
    QTest::addColumn<int>("key");
    // What the key would type, passed along with the event; empty for keys that only move or
    // delete.
    QTest::addColumn<QString>("keyText");

    QTest::newRow("Space") << int(Qt::Key_Space) << u" "_s;
    QTest::newRow("letter") << int(Qt::Key_A) << u"a"_s;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << u"'"_s;
    QTest::newRow("digit") << int(Qt::Key_3) << u"3"_s;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QString();
    QTest::newRow("Left") << int(Qt::Key_Left) << QString();
    QTest::newRow("Right") << int(Qt::Key_Right) << QString();
    QTest::newRow("Home") << int(Qt::Key_Home) << QString();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << u"\t"_s;
}

// The same key with the list showing and with the list switched off: the same text, caret and
// focus after it, and then the list either gone or showing the rows for the new word.
void tst_ProposalList::otherKeysDoWhatTheyDid()
{
    QFETCH(int, key);
    QFETCH(QString, keyText);

    // What one run leaves behind. The focus is kept only as a pointer to compare, since both runs
    // use the same window.
    struct After
    {
        QString text;
        int caret;
        QWidget *focus;
    };
    // Types the same words from the same start with the list on or off, then presses the key. The
    // focus is set again because Tab, in the first run, may have moved it away.
    const auto run = [&](bool listOn) {
        proposals()->setListsWhileTyping(listOn);
        memo()->setFocus();
        memo()->clear();
        typeText(memo(), u"salam kitab"_s);
        // The check macros leave with a bare return, which does not fit a lambda that returns
        // After, so each sits in a small void lambda of its own. A failure leaves only that inner
        // lambda and the run goes on, which is why the caller looks at currentTestFailed().
        [&] { QVERIFY(settled()); }();
        [&] { QCOMPARE(list()->isVisible(), listOn); }();
        QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key(key), keyText, Qt::NoModifier);
        return After{text(), memo()->textCursor().position(), QApplication::focusWidget()};
    };
    const After withList = run(true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(settled());
    // Checked before the second run, which clears the text. The word is found by walking back from
    // the caret to a space: after Backspace the caret is at 10 and the word starts at 6, so it is
    // the first four letters of Kitab.
    if (list()->isVisible()) {
        const int caret = memo()->textCursor().position();
        int start = caret;
        while (start > 0 && text().at(start - 1) != u' ')
            --start;
        QCOMPARE(list()->rows(), proposalsFor(text().sliced(start, caret - start)));
    }
    const After without = run(false);
    QCOMPARE(withList.text, without.text);
    QCOMPARE(withList.caret, without.caret);
    QCOMPARE(withList.focus, without.focus);
}

// Down and Enter pressed right after a letter, before the advice for the word as it now is has
// come: they wait for it, and never pick a row meant for the word before the letter.
void tst_ProposalList::keysAtOnceWaitForTheWordAsItNowIs()
{
    typeText(memo(), u"kita"_s);
    QVERIFY(settled());
    QVERIFY2(list()->isVisible(), "the test needs proposals for the word one letter short");
    // No event runs between these keys: the advice for the word with its last letter cannot have
    // come, and the list still shows the rows of the word before it.
    typeText(memo(), u"b"_s);
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Return);
    QVERIFY(WordProposalsProbe::isPending(proposals()));
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->highlighted(), -1);
    QCOMPARE(text(), Kitab);
    const QString expected = proposalsFor(Kitab).value(0);
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE(text(), expected);
    QVERIFY(!list()->isVisible());
}

void tst_ProposalList::hidesWhenTheCaretLeaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click elsewhere in the text") << u"click"_s;
    QTest::newRow("an on-screen key") << u"key"_s;
    QTest::newRow("the area scrolls") << u"scroll"_s;
    QTest::newRow("the area loses the focus") << u"focus"_s;
    QTest::newRow("the window moves") << u"move"_s;
    QTest::newRow("the mode is switched off") << u"mode"_s;
    QTest::newRow("the context menu opens") << u"menu"_s;
}

void tst_ProposalList::hidesWhenTheCaretLeaves()
{
    QFETCH(QString, how);
    // Enough lines to scroll.
    QString lines;
    // The last line break leaves an empty line at the end, where the two words are then typed.
    // Scrolling to the top later takes that line out of view.
    for (int i = 0; i < 20; ++i)
        lines += str(u"سلام\n");
    memo()->setPlainText(lines);
    memo()->moveCursor(QTextCursor::End);
    typeText(memo(), u"salam kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    const QString typed = text();

    if (how == u"click") {
        QTextCursor cursor(memo()->document());
        // The typed line is 11 units long, so 8 back from its end is position 3 of the first word.
        // The click lands in the same line but outside the word that has the list.
        cursor.setPosition(int(typed.size()) - 8);
        QTest::mouseClick(memo()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          memo()->cursorRect(cursor).center());
    } else if (how == u"key") {
        QTest::mouseClick(window->findChild<SpeedButton *>(u"SpeedButton57"_s), Qt::LeftButton);
    } else if (how == u"scroll") {
        memo()->verticalScrollBar()->setValue(0);
    } else if (how == u"focus") {
        window->BtnActive->setFocus();
    } else if (how == u"move") {
        window->move(window->pos() + QPoint(20, 10));
    } else if (how == u"mode") {
        window->BtnActiveClick();
    } else if (how == u"menu") {
        // The menu is left open here, and cleanup() closes it.
        QVERIFY(openMenu(int(typed.size()) - 8));
    }
    // Some of these changes reach the list only through later events, hence the retry. The second
    // check, after settling, makes sure that late advice does not bring the list back.
    QTRY_VERIFY(!list()->isVisible());
    QVERIFY(settled());
    QVERIFY(!list()->isVisible());
    // The on-screen key types a character, so it is the one case where the text may change.
    if (how != u"key")
        QCOMPARE(text(), typed);
}

void tst_ProposalList::learningLeadsWithinTheSession_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("chosen from the list") << false;
    QTest::newRow("chosen from the menu") << true;
}

void tst_ProposalList::learningLeadsWithinTheSession()
{
    QFETCH(bool, fromMenu);
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    const QStringList rows = list()->rows();
    QVERIFY(rows.size() >= 3);
    const QString third = rows.at(2);
    if (fromMenu) {
        // Position 2 lies inside the only word, so the menu is opened on the misspelt word itself.
        QMenu *menu = openMenu(2);
        QVERIFY(menu);
        QAction *action = nullptr;
        // The entry may be added after the menu has opened, so it is looked for until it appears.
        // Its number counts from zero, so proposal2 stands for the third row.
        QTRY_VERIFY((action = menu->findChild<QAction *>(u"proposal2"_s)));
        QCOMPARE(action->text(), third);
        action->trigger();
        // Becomes null when the menu is deleted, which may be some time after close() returns.
        // Typing has to wait for that, or the keys could still go to the menu.
        const QPointer<QMenu> gone = menu;
        menu->close();
        // The window has the keyboard again once the menu has gone.
        QTRY_VERIFY(!gone);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        memo()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), memo());
    } else {
        // The first Down highlights row 0, so three of them reach row 2, the same proposal as in
        // the menu case.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(memo(), Qt::Key_Down);
        QTest::keyClick(memo(), Qt::Key_Return);
    }
    QCOMPARE(text(), third);
    // The same spelling typed again: the choice goes first, the others follow.
    typeText(memo(), u" kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->rows().first(), third);
    QVERIFY(list()->rows().contains(rows.first()));
}

void tst_ProposalList::replacementOnSpace_data()
{
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<bool>("listOn");
    QTest::addColumn<int>("answer"); // -1: the speller's own; 0 or 1: an answer that says so
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("on, sure") << true << true << 1 << false << true;
    // Replacement on Space does not need the list: the two switches are independent.
    QTest::newRow("on, sure, the list off") << true << false << 1 << false << true;
    QTest::newRow("on, not sure") << true << true << 0 << false << false;
    QTest::newRow("off, sure") << false << true << 1 << false << false;
    QTest::newRow("on, sure, but the word is known") << true << true << 1 << true << false;
    QTest::newRow("on, the speller's own answer") << true << true << -1 << false << false;
}

// The speller decides whether its first proposal is sure enough; the answers here say so or
// not, as it would, for the word just typed.
void tst_ProposalList::replacementOnSpace()
{
    QFETCH(bool, switchedOn);
    QFETCH(bool, listOn);
    QFETCH(int, answer);
    QFETCH(bool, known);
    QFETCH(bool, replaced);

    proposals()->setReplacesOnSpace(switchedOn);
    proposals()->setListsWhileTyping(listOn);
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QString first = str(u"كتاب");
    if (answer >= 0) {
        const words::Advice advice{Kitab, known, {first, str(u"كاتب")}, answer == 1};
        // Sent after the real answer has settled, so this is the latest advice for the word when
        // Space is pressed.
        Q_EMIT window->speller()->adviceReady(advice);
    } else {
        const std::optional<words::Advice> own = window->speller()->adviceNow(Kitab);
        QVERIFY(own);
        // The real answer depends on the dictionary, so the value from the data row is
        // overwritten. Replacement needs the switch on, a sure answer, an unknown word and at
        // least one proposal.
        replaced = switchedOn && own->replaceOnSpace && !own->known && !own->proposals.isEmpty();
        first = own->proposals.value(0);
    }
    QTest::keyClick(memo(), Qt::Key_Space);
    // The space is typed either way; only the word before it differs.
    QCOMPARE(text(), (replaced ? first : Kitab) + u' ');
    QCOMPARE(memo()->textCursor().position(), text().size());
    if (replaced) {
        // Ctrl+Z right after takes back the replacement only.
        QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
        // The space stays after the undo, so the replacement is an undo step separate from the
        // typed space.
        QCOMPARE(text(), Kitab + u' ');
    }
}

// Space typed before the answer for the word has come: nothing waits for it, nothing is replaced.
void tst_ProposalList::noReplacementBeforeTheAnswer()
{
    proposals()->setReplacesOnSpace(true);
    typeText(memo(), u"kitab "_s);
    QCOMPARE(text(), Kitab + u' ');
    // The answer may arrive during this wait. It must not be applied afterwards to a word that
    // Space has already ended.
    QVERIFY(settled());
    QCOMPARE(text(), Kitab + u' ');
}

void tst_ProposalList::menuSwitches()
{
    typeText(memo(), u"salam "_s);
    QMenu *menu = openMenu(2);
    QVERIFY(menu);
    QStringList names;
    for (QAction *action : menu->actions())
        names.append(action->objectName());
    // Beside the marks' switch, at the end: the list on, the replacement off.
    QCOMPARE(names.mid(names.size() - 3),
             (QStringList{u"spellMarks"_s, u"proposalsWhileTyping"_s, u"replaceOnSpace"_s}));
    auto *listSwitch = menu->findChild<QAction *>(u"proposalsWhileTyping"_s);
    auto *spaceSwitch = menu->findChild<QAction *>(u"replaceOnSpace"_s);
    QVERIFY(listSwitch->isCheckable() && listSwitch->isChecked());
    QVERIFY(spaceSwitch->isCheckable() && !spaceSwitch->isChecked());
    // trigger() flips a checkable action and emits its signals, as choosing it in the menu would.
    listSwitch->trigger();
    spaceSwitch->trigger();
    menu->close();
    QVERIFY(!proposals()->listsWhileTyping());
    QVERIFY(proposals()->replacesOnSpace());
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(!list()->isVisible());

    menu = openMenu(2);
    QVERIFY(menu);
    menu->findChild<QAction *>(u"proposalsWhileTyping"_s)->trigger();
    menu->close();
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    // The list was switched on while the caret stood at an unchanged word. Adding a letter and
    // deleting it makes the word change twice and end as it was, so advice is called for again.
    typeText(memo(), u"b"_s);
    QTest::keyClick(memo(), Qt::Key_Backspace);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
}

void tst_ProposalList::neverReachesClipboardOrAddress()
{
    typeText(memo(), u"salam kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    const QString typed = str(u"سالام ") + Kitab;
    const QString proposal = list()->rows().first();
    // Needed for the checks below: if the proposal were part of the typed text, finding it in a
    // copy would prove nothing.
    QVERIFY(!typed.contains(proposal));

    window->SpeedButton75Click(); // "copier"
    QCOMPARE(QGuiApplication::clipboard()->text(), typed);
    QCOMPARE(window->wholeText(), typed);
    QCOMPARE(window->docline(), typed);
    QStringList addresses;
    // Collects the address instead of opening it, so a click on the lookup button can be checked
    // without leaving the program. It refers to a local list, and cleanup() removes it.
    lookup::setOpener([&addresses](const QString &address) { addresses.append(address); });
    QTest::mouseClick(window->findChild<SpeedButton *>(u"SpeedButton46"_s), Qt::LeftButton);
    QCOMPARE(addresses.size(), 1);
    // Only the spaces are expected in escaped form, with the Arabic letters as they are. replace()
    // changes the string it is called on, so it works on a copy.
    QVERIFY2(addresses.front().endsWith(QString(typed).replace(u' ', u"%20"_s)),
             qPrintable(addresses.front()));
    // Nor the copy of a selection, in any of its forms.
    memo()->selectAll();
    memo()->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), typed);
    // A selection is offered in several formats, such as plain text and HTML, and the proposal
    // must be in none of them.
    for (const QString &format : data->formats())
        QVERIFY2(!QString::fromUtf8(data->data(format)).contains(proposal), qPrintable(format));
}

void tst_ProposalList::chatSpelling_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant"); // empty: no list

    QTest::newRow("3arabi") << u"3arabi"_s << str(u"عربي");
    QTest::newRow("sa3a") << u"sa3a"_s << str(u"ساعة");
    QTest::newRow("7abibi") << u"7abibi"_s << str(u"حبيبي");
    QTest::newRow("2024") << u"2024"_s << QString();
}

// The digits of chat spelling are letters: a word written with them gets the list like any
// other, and Down, Enter takes the word meant. A number is no word.
void tst_ProposalList::chatSpelling()
{
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    typeText(memo(), typed);
    QVERIFY(settled());
    QCOMPARE(list()->isVisible(), !meant.isEmpty());
    if (meant.isEmpty()) {
        QCOMPARE(text(), typed);
        return;
    }
    QCOMPARE(list()->rows(), proposalsFor(text()));
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Return);
    QCOMPARE(text(), meant);
    QVERIFY(!list()->isVisible());
}

void tst_ProposalList::theWordBeforeRanks_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("first");
    // 9 is ص in the Levant and ق in the Maghreb: the word before tells which was meant.
    QTest::newRow("after 3andi") << str(u"عندي ") << str(u"صبر");
    QTest::newRow("after fi") << str(u"في ") << str(u"قبر");
}

// The list and the menu rank a word with the word before it, from the table of word pairs (here
// a small one of the test's own, read as the program reads its own).
void tst_ProposalList::theWordBeforeRanks()
{
    QFETCH(QString, before);
    QFETCH(QString, first);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile pairs(folder.filePath(u"pairs.tsv"_s));
    QVERIFY(pairs.open(QIODevice::WriteOnly));
    pairs.write(str(u"عندي\tصبر\t40\nفي\tقبر\t30\n").toUtf8());
    pairs.close();
    delete window;
    qputenv("KALIMORA_PAIRS", pairs.fileName().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("KALIMORA_PAIRS"); });
    init();

    typeText(memo(), before + u"9abr"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->rows().value(0), first);
    QMenu *menu = openMenu(int(text().size()) - 1);
    QVERIFY(menu);
    QTRY_COMPARE(menu->actions().value(0)->text(), first);
    menu->close();
}

void tst_ProposalList::oddWordsShowNothingAndChangeNothing_data()
{
    QTest::addColumn<QString>("before"); // before the caret
    QTest::addColumn<QString>("after");  // after it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("comes");

    QTest::newRow("64k units without a space")
        << QString(1 << 16, QChar(0x0633)) << QString() << u"s"_s << str(u"س");
    QTest::newRow("lone high surrogate before")
        << QString(QChar(0xD800)) + str(u"سالا") << QString() << u"m"_s << str(u"م");
    QTest::newRow("lone low surrogate after")
        << QString() << QString(QChar(0xDC00)) << u"salam"_s << str(u"سالام");
    QTest::newRow("harakat") << str(u"سَلا") << QString() << u"m"_s << str(u"م");
    QTest::newRow("tatweel") << str(u"سـلا") << QString() << u"m"_s << str(u"م");
    QTest::newRow("Latin and Arabic") << str(u"salaسلا") << QString() << u"m"_s << str(u"م");
    QTest::newRow("Arabic-Indic digit") << str(u"سلا٣") << QString() << u"m"_s << str(u"م");
    QTest::newRow("digits only") << u"202"_s << QString() << u"4"_s << u"4"_s;
    QTest::newRow("Latin, Arabic and a chat digit") << str(u"salaسا") << QString() << u"3a"_s << str(u"3ا");
    QTest::newRow("64k units of a chat word")
        << QString(1 << 15, QChar(0x0633)) + QString(1 << 15, QChar(u'3')) << QString() << u"a"_s
        << str(u"ا");
}

void tst_ProposalList::oddWordsShowNothingAndChangeNothing()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, typed);
    QFETCH(QString, comes);
    memo()->setPlainText(before + after);
    QTextCursor caret = memo()->textCursor();
    // Puts the caret between the two parts, so that the typed letters join both into one word.
    caret.setPosition(int(before.size()));
    memo()->setTextCursor(caret);
    typeText(memo(), typed);
    QVERIFY(settled());
    QVERIFY(!list()->isVisible());
    // The text around the caret must come through unit for unit, with only the new letters in
    // between.
    QCOMPARE(text(), before + comes + after);
}

void tst_ProposalList::screenReadersReadTheRows()
{
    typeText(memo(), u"kitab"_s);
    QVERIFY(settled());
    QVERIFY(list()->isVisible());

    // The interface belongs to Qt's accessibility cache and must not be deleted here. The same
    // pointer is used again below, also after the list has closed.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), u"Proposals"_s);
    QCOMPARE(iface->childCount(), list()->rows().size());
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *row = iface->child(i);
        QVERIFY(row && row->isValid());
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), list()->rows().at(i));
        // Parent and index must agree with child(i), since a screen reader walks the tree in both
        // directions.
        QCOMPARE(row->parent(), iface);
        QCOMPARE(iface->indexOfChild(row), i);
        QVERIFY(!row->state().selected);
        QVERIFY(!row->state().invisible);
    }
    // The list is among the window's parts; the text area keeps the focus.
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
    // indexOfChild gives -1 for an interface that is not a direct child, so this checks that the
    // list can be reached from the window.
    QVERIFY(frame->indexOfChild(iface) >= 0);
    QVERIFY(QAccessible::queryAccessibleInterface(memo())->state().focused);
    QVERIFY(!iface->state().focused);

    // Down highlights a row, which says it is selected.
    QTest::keyClick(memo(), Qt::Key_Down);
    QVERIFY(iface->child(0)->state().selected);
    // Its press action takes it, as a click does.
    const QString second = list()->rows().at(1);
    QAccessibleActionInterface *actions = iface->child(1)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(text(), second);
    QVERIFY(!list()->isVisible());
    // Once closed, the list reports no rows, so a screen reader is not left with proposals that
    // can no longer be taken.
    QCOMPARE(iface->childCount(), 0);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The tests compare with real dictionary answers, so without the dictionary none of them is
    // run and the program ends with a status of its own.
    if (support::dictionaryMissing())
        return 77;
    // Declared after the application, so it is destroyed first; the widgets need a living
    // QApplication.
    tst_ProposalList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_proposallist.moc"
