#include "app/memo.h"
#include "app/proposallist.h"
#include "app/wordproposals.h"
#include "probes.h"
#include "typing.h"

#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

// The keys that the list takes while its rows are still to come, on the text area as the window
// builds it, with an advice source that answers only when the test says: nothing here depends on
// how fast anything is.

namespace {

using support::str;
using support::typeText;

words::Advice advice(const QString &word, const QStringList &proposals)
{
    return words::Advice{word, false, proposals, false};
}

} // namespace

class tst_HeldKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aHeldKeyNeverReachesTheText_data();
    void aHeldKeyNeverReachesTheText();
    void heldKeysActOnTheRowsThatCome();

private:
    QWidget *window = nullptr;
    Memo *memo = nullptr;
    ProposalList *list = nullptr;
    WordProposals *proposals = nullptr;
    QStringList wanted; // the words the advice was asked for, in order
};

void tst_HeldKeys::init()
{
    window = new QWidget;
    window->resize(600, 400);
    memo = new Memo(window);
    memo->setGeometry(0, 0, 600, 200);
    QFont font = memo->font();
    font.setPixelSize(21);
    memo->setFont(font);
    list = new ProposalList(window);
    proposals = new WordProposals(memo, list);
    wanted.clear();
    connect(proposals, &WordProposals::adviceWanted, this,
            [this](const QString &word) { wanted.append(word); });
    proposals->setSourceState(words::Speller::State::Ready);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    memo->setFocus();
}

void tst_HeldKeys::cleanup()
{
    delete window;
    window = nullptr;
}

void tst_HeldKeys::aHeldKeyNeverReachesTheText_data()
{
    QTest::addColumn<bool>("answered"); // the rows for the word before the last letter come late
    QTest::newRow("the rows come after the letter") << true;
    QTest::newRow("the rows never come") << false;
}

// Down pressed while the rows of the word one letter short still show, then a letter at once:
// the letter goes where the caret is, and Down goes nowhere, whenever the rows come or if they
// never do.
void tst_HeldKeys::aHeldKeyNeverReachesTheText()
{
    QFETCH(bool, answered);
    const QString kita = str(u"كإتا");
    const QString kitab = str(u"كإتاب");
    const QString nextLine = str(u"سلام");
    memo->setPlainText(u"\n"_s + nextLine);
    memo->moveCursor(QTextCursor::Start);

    typeText(memo, u"kita"_s);
    QTRY_COMPARE(wanted.value(wanted.size() - 1), kita);
    proposals->adviceCame(advice(kita, {str(u"كتاب"), str(u"كاتب")}));
    QVERIFY(list->isVisible());

    typeText(memo, u"b"_s);
    QTest::keyClick(memo, Qt::Key_Down);
    typeText(memo, u"s"_s);
    if (answered) {
        proposals->adviceCame(advice(kitab, {str(u"كتاب"), str(u"كتابة")}));
    } else {
        // What the front end does once the rows are overdue.
        QTRY_VERIFY(!list->isVisible());
    }

    QCOMPARE(memo->document()->blockCount(), 2);
    QCOMPARE(memo->document()->firstBlock().text(), kitab + str(u"س"));
    QCOMPARE(memo->document()->lastBlock().text(), nextLine);
    QCOMPARE(memo->textCursor().position(), kitab.size() + 1);
    // Nothing held is left for the rows of the word as it now is.
    QTRY_COMPARE(wanted.value(wanted.size() - 1), kitab + str(u"س"));
    proposals->adviceCame(advice(kitab + str(u"س"), {str(u"كتابي")}));
    QVERIFY(list->isVisible());
    QCOMPARE(list->highlighted(), -1);
    QCOMPARE(memo->document()->firstBlock().text(), kitab + str(u"س"));
}

// Down and Enter at once, and nothing else: they wait for the rows of the word as it now is and
// take its first proposal.
void tst_HeldKeys::heldKeysActOnTheRowsThatCome()
{
    const QString kita = str(u"كإتا");
    const QString kitab = str(u"كإتاب");
    typeText(memo, u"kita"_s);
    QTRY_COMPARE(wanted.value(wanted.size() - 1), kita);
    proposals->adviceCame(advice(kita, {str(u"كتاب"), str(u"كاتب")}));
    QVERIFY(list->isVisible());

    typeText(memo, u"b"_s);
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), kitab);
    QVERIFY(WordProposalsProbe::isPending(proposals));
    // The rows of the word before are no answer for this one.
    proposals->adviceCame(advice(kita, {str(u"كتاب"), str(u"كاتب")}));
    QCOMPARE(memo->toPlainText(), kitab);
    proposals->adviceCame(advice(kitab, {str(u"كتابة"), str(u"كتاب")}));
    QCOMPARE(memo->toPlainText(), str(u"كتابة"));
    QVERIFY(!list->isVisible());
}

QTEST_MAIN(tst_HeldKeys)

#include "tst_heldkeys.moc"
