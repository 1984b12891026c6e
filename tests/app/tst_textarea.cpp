/*
 * Drives a real TfrmMain window with key events, clipboard calls and its own handlers, then reads
 * back Memo1's text, caret and selection. init builds a new window for each test and each data row
 * and cleanup deletes it, so text, mode and undo history start fresh. The clipboard outlives the
 * window, so tests that check it put a known text there first. Results are compared in UTF-16
 * units, which is also how the caret position counts.
 */
#include "app/tfrmmain.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

// The text area as the user meets it: typing through the real widget, the append, join, clear and
// copy operations, and the undo history that they must not break.
// Types a text into the widget one key at a time, as key events carrying their characters; unlike
// QTest::keyClicks it also takes characters beyond Latin-1.
static void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // The split is at 0x80, not at the end of Latin-1, so U+00E9 in the accented letter row
        // already takes the second branch, where the event carries the character as its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class tst_TextArea : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void apostropheMidTextWorksOnLastCharacter();
    void apostropheOnEmptyTextChangesNothing();
    void editingKeysPassThrough();
    void pastedTextIsNotTransliterated();
    void modeOffInsertsUnchanged();

    void addLetterAppendsAtEndWhateverTheSelection();
    void addLetterSeveralUnits();
    void addLetterBringsLastLineIntoView();
    void undoAfterAppendRestoresPreviousText();
    void apostropheIsOneUndoStep();

    void docline_data();
    void docline();
    void doclineOfWrappedParagraph();

    void clear();
    void copyTakesWholeTextNotSelection();
    void space();

    void caretStandsAtRightEdgeWhenEmpty();

private:
    TfrmMain *window = nullptr;
    QString text() const { return window->Memo1->toPlainText(); }
    // Bypasses the key filter, so Latin letters stay Latin. Qt's setPlainText also resets the undo
    // history, so tests that call undo build their text by typing or with AddLetter.
    void setText(const QString &t) { window->Memo1->setPlainText(t); }
};

void tst_TextArea::init()
{
    window = new TfrmMain;
    window->show();
    // The focus widget is known only once the window is active. The next check matters too: typing
    // must land in Memo1 without a click first.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->Memo1);
}

void tst_TextArea::cleanup()
{
    delete window;
    window = nullptr;
}

void tst_TextArea::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("salam") << u"salam"_s << u"\u0633\u0627\u0644\u0627\u0645"_s;
    QTest::newRow("S and s") << u"Ss"_s << u"\u0635\u0633"_s;
    QTest::newRow("s'") << u"s'"_s << u"\u0634"_s;
    // Each apostrophe works on the result of the one before: t gives U+062A, the first apostrophe
    // makes it U+062B, the second U+0629.
    QTest::newRow("t''") << u"t''"_s << u"\u0629"_s;
    QTest::newRow("d''") << u"d''"_s << u"\u0636"_s;
    // Only the last unit is replaced. The first apostrophe turns U+0647 into four units ending in
    // U+0647; the second expands that ending again, leaving three units plus four, seven in all.
    QTest::newRow("h''") << u"h''"_s << u"\u0627\u0644\u0644\u0627\u0644\u0644\u0647"_s;
    // The first apostrophe adds U+064B after the alef. That mark has no replacement of its own, so
    // the second changes nothing.
    QTest::newRow("a''") << u"a''"_s << u"\u0627\u064B"_s;
    QTest::newRow("digits and signs") << u"3.5, ?"_s << u"3.5, ?"_s;
    QTest::newRow("apostrophe after digit") << u"7'"_s << u"7"_s;
    QTest::newRow("typographic apostrophe") << u"s\u2019"_s << u"\u0633\u2019"_s;
    QTest::newRow("accented letter") << u"\u00e9"_s << u"\u00e9"_s;
}

void tst_TextArea::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    typeText(window->Memo1, keys);
    QCOMPARE(text(), expected);
    QCOMPARE(window->Memo1->textCursor().position(), expected.size());
}

void tst_TextArea::apostropheMidTextWorksOnLastCharacter()
{
    QTest::keyClicks(window->Memo1, u"bas"_s);
    QTextCursor cursor = window->Memo1->textCursor();
    // The caret goes between the first and second letters, yet the apostrophe must change the seen
    // at the end of the text, not the letter before the caret, and then move the caret to 3.
    cursor.setPosition(1);
    window->Memo1->setTextCursor(cursor);
    QTest::keyClicks(window->Memo1, u"'"_s);
    QCOMPARE(text(), u"\u0628\u0627\u0634"_s);
    QCOMPARE(window->Memo1->textCursor().position(), 3);
    QVERIFY(!window->Memo1->textCursor().hasSelection());
    // Typing goes on at the end, where the caret now is.
    QTest::keyClicks(window->Memo1, u"b"_s);
    QCOMPARE(text(), u"\u0628\u0627\u0634\u0628"_s);
}

void tst_TextArea::apostropheOnEmptyTextChangesNothing()
{
    QTest::keyClicks(window->Memo1, u"'"_s);
    QCOMPARE(text(), QString());
    // Equal text is not enough here: an empty edit left in the history would give the user an undo
    // step that does nothing.
    QVERIFY(!window->Memo1->document()->isUndoAvailable());
}

void tst_TextArea::editingKeysPassThrough()
{
    QTest::keyClicks(window->Memo1, u"ba"_s);
    QTest::keyClick(window->Memo1, Qt::Key_Backspace);
    QTest::keyClick(window->Memo1, Qt::Key_Return);
    QTest::keyClicks(window->Memo1, u"s"_s);
    QCOMPARE(text(), u"\u0628\n\u0633"_s);
    // With Control held, A, X and V must act as select all, cut and paste, although the same keys
    // alone would insert letters.
    QTest::keyClick(window->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->Memo1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"\u0628\n\u0633"_s);
    QTest::keyClick(window->Memo1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), u"\u0628\n\u0633"_s);
}

void tst_TextArea::pastedTextIsNotTransliterated()
{
    QGuiApplication::clipboard()->setText(u"salam"_s);
    window->Memo1->paste();
    QCOMPARE(text(), u"salam"_s);
    // The apostrophe works on whatever ends the text, pasted or not: "m" has no row.
    QTest::keyClicks(window->Memo1, u"'"_s);
    QCOMPARE(text(), u"salam"_s);
}

void tst_TextArea::modeOffInsertsUnchanged()
{
    // A new window starts with transliteration on, so one click turns it off. Of these four keys,
    // s, h and the hyphen would otherwise be replaced and the apostrophe would alter the seen.
    window->BtnActiveClick();
    QTest::keyClicks(window->Memo1, u"s'h-"_s);
    QCOMPARE(text(), u"s'h-"_s);
}

void tst_TextArea::addLetterAppendsAtEndWhateverTheSelection()
{
    window->AddLetter(u"\u0628"_s);
    QCOMPARE(text(), u"\u0628"_s);
    QCOMPARE(window->Memo1->textCursor().position(), 1);

    setText(u"\u0633\u0644\u0627\u0645"_s);
    QTextCursor cursor = window->Memo1->textCursor();
    cursor.setPosition(1);
    // Selects the two middle letters, units 1 to 3 of four. Inserting at this cursor would
    // overwrite them; AddLetter must leave them alone and end with five units and the caret at 5.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    window->Memo1->setTextCursor(cursor);
    window->AddLetter(u"\u0628"_s);
    QCOMPARE(text(), u"\u0633\u0644\u0627\u0645\u0628"_s);
    QCOMPARE(window->Memo1->textCursor().position(), 5);
    QVERIFY(!window->Memo1->textCursor().hasSelection());
    // The focus stays in the area and typing goes on after the appended letter.
    QTest::keyClicks(window->Memo1, u"t"_s);
    QCOMPARE(text(), u"\u0633\u0644\u0627\u0645\u0628\u062A"_s);
}

void tst_TextArea::addLetterSeveralUnits()
{
    setText(u"x"_s);
    window->AddLetter(u"\u0627\u0644\u0644\u0647"_s);
    QCOMPARE(text(), u"x\u0627\u0644\u0644\u0647"_s);
    QCOMPARE(window->Memo1->textCursor().position(), 5);
}

void tst_TextArea::addLetterBringsLastLineIntoView()
{
    QString many;
    for (int i = 0; i < 60; ++i)
        many += u"\u0633\u0637\u0631 "_s + QString::number(i) + u'\n';
    setText(many);
    QScrollBar *bar = window->Memo1->verticalScrollBar();
    bar->setValue(0);
    // Without overflow the maximum would be 0, and the later comparison of value and maximum would
    // pass without any scrolling.
    QVERIFY(bar->maximum() > 0);
    window->AddLetter(u"\u0628"_s);
    QCOMPARE(bar->value(), bar->maximum());
    const QRect caret = window->Memo1->cursorRect();
    QVERIFY(window->Memo1->viewport()->rect().contains(caret.center()));
}

void tst_TextArea::undoAfterAppendRestoresPreviousText()
{
    QTest::keyClicks(window->Memo1, u"sl"_s);
    window->AddLetter(u"\u0627"_s);
    window->AddLetter(u"\u0645"_s);
    QCOMPARE(text(), u"\u0633\u0644\u0627\u0645"_s);
    // Each AddLetter call must be an undo step of its own, merged neither with the other call nor
    // with the typed letters: the first undo takes back only the meem, the second only the alef.
    window->Memo1->undo();
    QCOMPARE(text(), u"\u0633\u0644\u0627"_s);
    window->Memo1->undo();
    QCOMPARE(text(), u"\u0633\u0644"_s);
    window->Memo1->redo();
    QCOMPARE(text(), u"\u0633\u0644\u0627"_s);
}

void tst_TextArea::apostropheIsOneUndoStep()
{
    window->AddLetter(u"\u0633"_s);
    QTest::keyClicks(window->Memo1, u"'"_s);
    QCOMPARE(text(), u"\u0634"_s);
    // Replacing a letter means removing one and inserting another. Both must form one step, or a
    // single undo would stop at an empty text instead of the seen.
    window->Memo1->undo();
    QCOMPARE(text(), u"\u0633"_s);
}

void tst_TextArea::docline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces and line breaks") << u"  \n \n  "_s << QString();
    QTest::newRow("one line") << u"\u0633\u0644\u0627\u0645"_s << u"\u0633\u0644\u0627\u0645"_s;
    QTest::newRow("A B") << u"A\nB"_s << u"A%0AB"_s;
    // One empty line at the very end is dropped, so a single final break leaves no separator. With
    // two breaks the lines are A, empty, empty; dropping the last leaves A and an empty line,
    // hence one "%0A".
    QTest::newRow("A, line break") << u"A\n"_s << u"A"_s;
    QTest::newRow("A, two line breaks") << u"A\n\n"_s << u"A%0A"_s;
    QTest::newRow("line break, A") << u"\nA"_s << u"%0AA"_s;
    QTest::newRow("A, empty line, B") << u"A\n\nB"_s << u"A%0A%0AB"_s;
    QTest::newRow("spaces kept") << u" A \n B "_s << u" A %0A B "_s;
    QTest::newRow("nothing escaped") << u"a&b#c%d"_s << u"a&b#c%d"_s;
}

void tst_TextArea::docline()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    setText(text);
    QCOMPARE(window->docline(), expected);
}

void tst_TextArea::doclineOfWrappedParagraph()
{
    // One paragraph of words, far wider than the area: it wraps over several display lines, and
    // each display line becomes one line of the result, passed once through the line action.
    QString paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += u"\u0643\u0644\u0645\u0629 "_s;
    paragraph.chop(1);
    setText(paragraph);
    const QStringList lines = window->docline().split(u"%0A"_s);
    // Guards the checks below: if the paragraph fitted on one line, they would say nothing about
    // wrapping.
    QVERIFY2(lines.size() >= 2, qPrintable(QString::number(lines.size())));
    // Joined without separators, the lines must give back the paragraph exactly, so the space at
    // each wrap point is neither lost nor doubled.
    QCOMPARE(lines.join(QString()), paragraph);

    const auto bracketed = [](QStringView line) { return u'[' + line.toString() + u']'; };
    QStringList expected;
    for (const QString &line : lines)
        expected.append(u'[' + line + u']');
    // The lines found by the first call can serve as the expectation because the area's width, and
    // so the wrapping, stays the same between the calls.
    QCOMPARE(window->docline(bracketed), expected.join(u"%0A"_s));
}

void tst_TextArea::clear()
{
    window->SpeedButton30Click();
    QCOMPARE(text(), QString());
    // A marker that shows clearing is not a cut: the clipboard must still hold it afterwards.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    QTest::keyClicks(window->Memo1, u"salam"_s);
    window->SpeedButton30Click();
    QCOMPARE(text(), QString());
    QCOMPARE(window->Memo1->textCursor().position(), 0);
    QVERIFY(window->transliterating());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
    // An accidental clear can be undone.
    window->Memo1->undo();
    QCOMPARE(text(), u"\u0633\u0627\u0644\u0627\u0645"_s);
}

void tst_TextArea::copyTakesWholeTextNotSelection()
{
    QGuiApplication::clipboard()->setText(u"old"_s);
    window->SpeedButton75Click();
    // Copying an empty area replaces the old clipboard content with nothing rather than leaving it
    // there.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());

    setText(u"\u0633\u0644\u0627\u0645\n\u0639\u0644\u064A\u0643\u0645"_s);
    QTextCursor cursor = window->Memo1->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    window->Memo1->setTextCursor(cursor);
    window->SpeedButton75Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), text());
    // Anchor and position are both compared, so copying the whole text may not move, drop or
    // reverse the user's selection.
    QCOMPARE(window->Memo1->textCursor().anchor(), 2);
    QCOMPARE(window->Memo1->textCursor().position(), 4);
}

void tst_TextArea::space()
{
    setText(u"\u0628"_s);
    window->SpeedButton80Click();
    QCOMPARE(text(), u"\u0628 "_s);
    QCOMPARE(window->Memo1->textCursor().position(), 2);
}

void tst_TextArea::caretStandsAtRightEdgeWhenEmpty()
{
    const QRect caret = window->Memo1->cursorRect();
    QVERIFY2(caret.x() > window->Memo1->viewport()->width() / 2, qPrintable(QString::number(caret.x())));
    QCOMPARE(window->Memo1->layoutDirection(), Qt::RightToLeft);
    // The scroll bar sits on the left.
    QVERIFY(window->Memo1->verticalScrollBar()->geometry().x() < window->Memo1->width() / 2);
}

// Widgets, focus and the clipboard need the application object that this macro creates.
QTEST_MAIN(tst_TextArea)
#include "tst_textarea.moc"
