#include "app/tfrmmain.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace Qt::StringLiterals;

// Text that an input method commits (an on-screen keyboard, a compose sequence, a phone-style
// keyboard) reaches the text area as QInputMethodEvents, not key presses; it must meet the same
// transliteration as typed keys, and the pre-edit text must stay the platform's.
class tst_InputMethod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void commit_data();
    void commit();
    void preeditIsShownAsSentAndLeftOutOfTheText();
    void commitKeepsTheNewPreedit();
    void commitGoesInAtTheCaret();

private:
    TfrmMain *window = nullptr;
    void send(const QString &commit, const QString &preedit = {}, int replaceFrom = 0, int replaceLength = 0)
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replaceFrom, replaceLength);
        QApplication::sendEvent(window->Memo1, &event);
    }
    QString preeditShown() const { return window->Memo1->textCursor().block().layout()->preeditAreaText(); }
};

void tst_InputMethod::init()
{
    window = new TfrmMain;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_InputMethod::cleanup()
{
    delete window;
    window = nullptr;
}

void tst_InputMethod::commit_data()
{
    QTest::addColumn<QString>("typed"); // keys pressed before the commit
    QTest::addColumn<bool>("transliterating");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom");
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("expected");

    // clang-format off
    // One unit at a time through the filter, as if typed.
    QTest::newRow("s")          << u""_s   << true  << u"s"_s      << 0  << 0 << u"\u0633"_s;
    QTest::newRow("s'")         << u""_s   << true  << u"s'"_s     << 0  << 0 << u"\u0634"_s;
    QTest::newRow("salam")      << u""_s   << true  << u"salam"_s  << 0  << 0 << u"\u0633\u0627\u0644\u0627\u0645"_s;
    QTest::newRow("s space")    << u""_s   << true  << u"s "_s     << 0  << 0 << u"\u0633 "_s;
    // The apostrophe step reaches back over the commit boundary to a typed letter.
    QTest::newRow("typed s, committed '") << u"s"_s << true << u"'"_s << 0 << 0 << u"\u0634"_s;
    // Mode off: the commit goes in as it came.
    QTest::newRow("off: salam") << u""_s   << false << u"salam"_s  << 0  << 0 << u"salam"_s;
    QTest::newRow("off: s'")    << u""_s   << false << u"s'"_s     << 0  << 0 << u"s'"_s;
    // A replacing commit (a dead-key or a word suggestion) removes what it names first.
    QTest::newRow("replace last by t")    << u"sa"_s << true << u"t"_s  << -1 << 1 << u"\u0633\u062A"_s;
    QTest::newRow("replace last by s'")   << u"as"_s << true << u"s'"_s << -1 << 1 << u"\u0627\u0634"_s;
    QTest::newRow("replace both by k")    << u"sa"_s << true << u"k"_s  << -2 << 2 << u"\u0643"_s;
    // An input method that writes Arabic itself: the table has no Arabic rows, nothing changes.
    QTest::newRow("Arabic commit") << u""_s << true << u"\u0633\u0644\u0627\u0645"_s << 0 << 0
                                   << u"\u0633\u0644\u0627\u0645"_s;
    // What a key press would never bring in one piece: a surrogate pair, a line break.
    QTest::newRow("emoji then s")  << u""_s << true << u"\U0001F44Ds"_s << 0 << 0 << u"\U0001F44D\u0633"_s;
    QTest::newRow("two lines")     << u""_s << true << u"s\nt"_s        << 0 << 0 << u"\u0633\n\u062A"_s;
    // clang-format on
}

void tst_InputMethod::commit()
{
    QFETCH(QString, typed);
    QFETCH(bool, transliterating);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, expected);

    if (!transliterating)
        window->BtnActiveClick();
    QCOMPARE(window->transliterating(), transliterating);
    QTest::keyClicks(window->Memo1, typed);
    send(commit, {}, replaceFrom, replaceLength);
    QCOMPARE(window->wholeText(), expected);
    QCOMPARE(window->Memo1->textCursor().position(), window->Memo1->document()->characterCount() - 1);
}

void tst_InputMethod::preeditIsShownAsSentAndLeftOutOfTheText()
{
    send({}, u"sa"_s);
    QCOMPARE(preeditShown(), u"sa"_s);
    QCOMPARE(window->wholeText(), QString());
    send(u"sa"_s);
    QCOMPARE(preeditShown(), QString());
    QCOMPARE(window->wholeText(), u"\u0633\u0627"_s);
}

void tst_InputMethod::commitKeepsTheNewPreedit()
{
    send({}, u"s"_s);
    send(u"s"_s, u"a"_s);
    QCOMPARE(window->wholeText(), u"\u0633"_s);
    QCOMPARE(preeditShown(), u"a"_s);
}

void tst_InputMethod::commitGoesInAtTheCaret()
{
    QTest::keyClicks(window->Memo1, u"sm"_s);
    QTextCursor cursor = window->Memo1->textCursor();
    cursor.setPosition(1);
    window->Memo1->setTextCursor(cursor);
    send(u"l"_s);
    QCOMPARE(window->wholeText(), u"\u0633\u0644\u0645"_s);
    QCOMPARE(window->Memo1->textCursor().position(), 2);
}

QTEST_MAIN(tst_InputMethod)
#include "tst_inputmethod.moc"
