/*
 * Drives the main window and the about box with synthetic clicks and keys, and compares the web
 * addresses they ask for with the expected ones. Once per run the lookup opener is replaced by one
 * that appends to m_opened, so nothing leaves the process. Before a test or data row, init()
 * empties that list and shows a new TfrmMain, which cleanup() destroys afterwards. The click tests
 * take positions from lookup::Targets and go through clickAt, so a control covered by another one
 * fails its row. The about box tests that use exec() queue their input on a zero timer first,
 * because exec() blocks until the box closes.
 */
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "lookup/actions.h"
#include "lookup/openwebaddress.h"
#include "lookup/targets.h"

#include "clicks.h"

#include "settings.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

using support::clickAt;

namespace {

// The tail brings its own leading slash. SiteAddress is read without a length, so it has to end in
// a zero code unit.
QString makerPage(const QString &tail)
{
    return QString::fromUtf16(settings::SiteAddress) + tail;
}

QPoint centreOf(const lookup::Target &target)
{
    // In the coordinates of the target's panel. QRect::center() works on whole pixels: left 10 and
    // width 20 cover 10 to 29, which gives 19.
    return QRect(target.left, target.top, target.width, target.height).center();
}

// Compares the characters of the name, not the pointers. The result points at the table's own
// entry, so nothing has to be freed; it is null when no entry has that name.
const lookup::Target *targetNamed(QStringView name)
{
    for (const lookup::Target &target : lookup::Targets) {
        if (name == QStringView(target.name))
            return &target;
    }
    return nullptr;
}

} // namespace

class tst_LookupWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void clicks_data();
    void clicks();
    void sharedActionsOpenOneAddress();
    void wrappedParagraphSendsDisplayLines();
    void addressTooLongOpensNothing_data();
    void addressTooLongOpensNothing();
    void makerLinks_data();
    void makerLinks();
    void closeVisitsKeyboardPageOnce();

    void aboutBoxContents();
    void aboutBoxClosingKeys_data();
    void aboutBoxClosingKeys();
    void aboutBoxEscapeKeepsItOpen();
    void aboutBoxCloseBox();
    void aboutBoxLink();
    void aboutBoxPosition();
    void aboutBoxLeavesMainWindowAsItWas();

private:
    // The window keeps ownership of the panel. Null when it has no Panel with that object name.
    Panel *panel(const QString &name) const;

    // The addresses asked for since init(), in order, repeats included.
    QStringList m_opened;
    // Made anew for a test function or data row, so text, mode and selection do not carry over.
    std::unique_ptr<TfrmMain> m_window;
};

void tst_LookupWidgets::initTestCase()
{
    // Never a real browser, whatever a test does.
    lookup::setOpener([this](const QString &address) { m_opened.append(address); });
    // Some tests close the only visible window. By default that asks the application to quit,
    // which could disturb the event loops of later tests.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void tst_LookupWidgets::init()
{
    // Emptied before the window is made, so anything opened while it is being built or shown would
    // count against the test.
    m_opened.clear();
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_LookupWidgets::cleanup()
{
    // The tool tip belongs to the application, not to the window. Left up by a row that expects
    // the notice, it could spoil a later row that expects none.
    QToolTip::hideText();
    m_window.reset(); // destroyed, not closed: no close-time visit
}

Panel *tst_LookupWidgets::panel(const QString &name) const
{
    return m_window->findChild<Panel *>(name);
}

void tst_LookupWidgets::clicks_data()
{
    QTest::addColumn<QString>("panelName");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control"); // expected under the point; empty: the panel itself
    QTest::addColumn<QString>("handler"); // expected action; empty: nothing opens

    // Every button, at the centre of its box; the shared handlers are written out here rather
    // than read from the table, so a wrong binding in the table shows.
    const QHash<QString, QString> shared = {
        {u"SpeedButton15"_s, u"SpeedButton93Click"_s},
        {u"SpeedButton26"_s, u"SpeedButton94Click"_s},
    };
    // The strip of a target names the panel it lies on, and the centre of its box is the point to
    // click. SpeedButton15 must run SpeedButton93Click, while a button not in `shared` must run
    // its own name followed by Click.
    for (const lookup::Target &target : lookup::Targets) {
        const QString name = QString::fromUtf16(target.name);
        const QString panelName = QString::fromUtf16(lookup::stripPicture(target.strip).panel);
        QTest::newRow(qPrintable(name))
            << panelName << centreOf(target) << name << shared.value(name, name + u"Click"_s);
    }

    // What the buttons leave uncovered.
    QTest::newRow("Panel5 frame") << u"Panel5"_s << QPoint(0, 20) << QString() << u"Panel5Click"_s;
    QTest::newRow("Panel5 bottom frame") << u"Panel5"_s << QPoint(300, 40) << QString() << u"Panel5Click"_s;
    QTest::newRow("below Flickr") << u"Panel2"_s << QPoint(750, 266) << u"Image5"_s << u"Image5Click"_s;
    QTest::newRow("column heading") << u"Panel2"_s << QPoint(780, 8) << u"Image5"_s << u"Image5Click"_s;
    // In this row and the next the click lands on a picture and must have no effect, hence the
    // empty handler.
    QTest::newRow("between flags") << u"Panel5"_s << QPoint(46, 20) << u"Image3"_s << QString();
    QTest::newRow("between tiles") << u"Panel3"_s << QPoint(636, 50) << u"Image4"_s << QString();
}

void tst_LookupWidgets::clicks()
{
    QFETCH(QString, panelName);
    QFETCH(QPoint, point);
    QFETCH(QString, control);
    QFETCH(QString, handler);

    Memo *memo = m_window->Memo1;
    // The text mixes a space and an ampersand, which must be encoded, with a second line in
    // Arabic, so both encoding and line joining show in the address.
    const QString salam = u"\u0633\u0644\u0627\u0645"_s;
    memo->setPlainText(u"a & b\n"_s + salam);
    QTextCursor selection = memo->textCursor();
    // Selects positions 1 to 3, the space and the ampersand. The click must still send the whole
    // text, and the selection must come through unchanged with its anchor and caret on the same
    // sides.
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);

    Panel *strip = panel(panelName);
    QVERIFY(strip);
    QWidget *under = strip->childAt(point);
    // Checks the layout before clicking, so a row whose point has drifted onto another control
    // fails here and not with a puzzling address. No child at the point compares as an empty name.
    QCOMPARE(under ? under->objectName() : QString(), control);

    clickAt(strip, point);

    if (handler.isEmpty()) {
        QCOMPARE(m_opened, QStringList());
    } else {
        // Looked up by the handler the row names, not by the one in the target table, so the two
        // can disagree.
        const lookup::Action *action = lookup::findAction(handler);
        QVERIFY(action);
        // The text as the area holds it (LF between its lines), or the lines as displayed, each
        // encoded on its own and joined by a bare separator.
        const QString sent =
            action->source == lookup::TextSource::WholeText
                ? lookup::percentEncodeText(u"a & b\n"_s + salam)
                : lookup::percentEncodeText(u"a & b") + u"%0A"_s + lookup::percentEncodeText(salam);
        // Service address, then the action's tail, then the encoded text. Comparing whole lists
        // also catches a click that opens twice.
        const QString expected = lookup::serviceAddress(*action) + QString::fromUtf16(action->tail) + sent;
        QCOMPARE(m_opened, QStringList{expected});
    }

    QCOMPARE(memo->toPlainText(), u"a & b\n"_s + salam);
    QCOMPARE(memo->textCursor().anchor(), 1);
    QCOMPARE(memo->textCursor().position(), 3);
}

void tst_LookupWidgets::sharedActionsOpenOneAddress()
{
    m_window->Memo1->setPlainText(u"x#y"_s);
    // Returns nothing because QVERIFY leaves its function with a plain return when it fails.
    const auto clickTarget = [this](const char16_t *name) {
        const lookup::Target *target = targetNamed(name);
        QVERIFY(target);
        clickAt(panel(QString::fromUtf16(lookup::stripPicture(target->strip).panel)), centreOf(*target));
    };

    clickTarget(u"SpeedButton15");
    clickTarget(u"SpeedButton93");
    clickTarget(u"SpeedButton26");
    clickTarget(u"SpeedButton94");
    clickTarget(u"SpeedButton100");
    clickAt(m_window->Panel5, {0, 20});
    clickAt(m_window->Panel5, {0, 20}); // a second click opens again

    // Seven clicks must give seven entries: 0 and 1 share one address, 2 and 3 another, and 4 to 6
    // are SpeedButton100 followed by the frame of Panel5 twice.
    QCOMPARE(m_opened.size(), 7);
    QCOMPARE(m_opened[0], m_opened[1]);
    QCOMPARE(m_opened[2], m_opened[3]);
    QCOMPARE(m_opened[4], m_opened[5]);
    QCOMPARE(m_opened[5], m_opened[6]);
    QVERIFY(m_opened[0] != m_opened[2]);
}

// A paragraph wider than the area goes to the translation as its display lines.
void tst_LookupWidgets::wrappedParagraphSendsDisplayLines()
{
    QString paragraph;
    // Four letters and a space, 80 times: one paragraph of 400 characters with no line break of
    // its own, so a separator in the address can come from wrapping alone.
    for (int i = 0; i < 80; ++i)
        paragraph += u"\u0643\u0644\u0645\u0629 "_s; // "word "
    m_window->Memo1->setPlainText(paragraph);

    clickAt(m_window->Panel5, centreOf(*targetNamed(u"SpeedButton97")));
    QCOMPARE(m_opened.size(), 1);
    const QString tail = u"/#auto/en/"_s;
    const qsizetype at = m_opened[0].indexOf(tail);
    QVERIFY(at > 0);
    const QStringList lines = m_opened[0].mid(at + tail.size()).split(u"%0A"_s);
    // With a single piece the paragraph did not wrap and the rest would prove nothing.
    QVERIFY2(lines.size() > 1, qPrintable(m_opened[0]));

    QString rejoined;
    for (const QString &line : lines) {
        QVERIFY(!line.contains(u' '));
        // Decoding works on UTF-8 bytes, so letters sent as they are and letters sent as percent
        // codes both come back.
        rejoined += QUrl::fromPercentEncoding(line.toUtf8());
    }
    // Joined without a separator, the pieces must give the paragraph exactly: the space at which a
    // line wraps has to stay in one of them.
    QCOMPARE(rejoined, paragraph);
}

void tst_LookupWidgets::addressTooLongOpensNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");

    // 70,000 code units, or 140,000 bytes in UTF-8.
    const QString arabic(70'000, u'\u0633');
    QTest::newRow("70,000 Arabic letters, a search") << u"SpeedButton46"_s << arabic << false;
    QTest::newRow("70,000 Arabic letters, a translation") << u"SpeedButton97"_s << arabic << false;
    // Up to the longest address the desktop can take, and one letter more: Latin letters, which
    // need no encoding, and Arabic letters, sent as they are (two bytes each in the argument that
    // Linux caps, one code unit each in the command line that Windows caps).
#ifdef Q_OS_WIN
    constexpr qsizetype ArabicLetterCounts = 1;
#else
    constexpr qsizetype ArabicLetterCounts = 2;
#endif
    for (const auto *name : {u"SpeedButton46", u"SpeedButton97"}) {
        const lookup::Target *target = targetNamed(name);
        const lookup::Action *action = lookup::findAction(target->handler);
        // What the address leaves for the text, found by building it with nothing to send. This
        // counts code units, which equal bytes as long as the fixed part is ASCII.
        const qsizetype room = lookup::LongestAddress - lookup::buildAddress(*action, {}).size();
        const QString tag = QString::fromUtf16(name);
        QTest::newRow(qPrintable(tag + u", Latin letters to the longest address"_s))
            << tag << QString(room, u'a') << true;
        QTest::newRow(qPrintable(tag + u", one Latin letter more"_s))
            << tag << QString(room + 1, u'a') << false;
        // Rounded down, so one more letter is sure to pass the limit. With room for 69 and two per
        // letter, 34 letters take 68 and fit, while 35 take 70 and do not.
        const qsizetype letters = room / ArabicLetterCounts;
        QTest::newRow(qPrintable(tag + u", Arabic letters to the longest address"_s))
            << tag << QString(letters, u'\u0633') << true;
        QTest::newRow(qPrintable(tag + u", one Arabic letter more"_s))
            << tag << QString(letters + 1, u'\u0633') << false;
    }
}

// An address the system cannot start (one argument is capped) opens nothing, and a notice by the
// button says why; one that fits is handed on.
void tst_LookupWidgets::addressTooLongOpensNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(bool, opens);
    // No wrapping: a translation sends the text as one display line, as a search does.
    m_window->Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_window->Memo1->setPlainText(text);
    const lookup::Target *target = targetNamed(button);
    QVERIFY(target);
    clickAt(panel(QString::fromUtf16(lookup::stripPicture(target->strip).panel)), centreOf(*target));

    if (opens) {
        QCOMPARE(m_opened.size(), 1);
        // Holds because neither the Latin nor the Arabic letters are percent-encoded; text with
        // spaces would not end the address unchanged.
        QVERIFY(m_opened.first().endsWith(text));
        QVERIFY(lookup::canOpen(m_opened.first()));
        QVERIFY(!QToolTip::isVisible());
    } else {
        QCOMPARE(m_opened, QStringList());
        // Polled while events run, since the notice need not be up when the click returns.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 u"The text is too long to send to this service. Shorten it and try again."_s);
    }
    // The text is left as it was.
    QCOMPARE(m_window->Memo1->toPlainText(), text);
}

void tst_LookupWidgets::makerLinks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");
    QTest::newRow("banner") << u"SpeedButton103"_s << makerPage(u"/index.php?clavier=kalimora"_s);
    QTest::newRow("heart") << u"Image2"_s << makerPage(u"/soutenir.php"_s);
    QTest::newRow("question mark") << u"Image6"_s << makerPage(u"/telecharger-clavier-kalimora-rozev.php"_s);
}

void tst_LookupWidgets::makerLinks()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    // Found as a plain QWidget, whatever class the row's control has.
    auto *widget = m_window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QWidget *parent = widget->parentWidget();
    // geometry() is in the parent's coordinates, so the click goes through the parent and reaches
    // whatever lies in front there.
    clickAt(parent, widget->geometry().center());
    QCOMPARE(m_opened, QStringList{address});
    QCOMPARE(m_window->isVisible(), true);
}

void tst_LookupWidgets::closeVisitsKeyboardPageOnce()
{
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    // Exactly one entry: closing must not ask for the page twice.
    QCOMPARE(m_opened, QStringList{makerPage(u"/index.php?clavier=kalimora"_s)});
}

void tst_LookupWidgets::aboutBoxContents()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), u"About"_s);
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    QCOMPARE(box.minimumSize(), QSize(390, 253));
    QCOMPARE(box.maximumSize(), QSize(390, 253));
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const auto text = [&box](const QString &name) {
        auto *label = box.findChild<QLabel *>(name);
        return label ? label->text() : u"<missing>"_s;
    };
    QCOMPARE(text(u"ProductName"_s), u"Product Name : Vedara Vedeziz EdaRivud"_s);
    QCOMPARE(text(u"Version"_s), u"Version : 1.0"_s);
    QCOMPARE(text(u"Copyright"_s), QString());
    QCOMPARE(text(u"Comments"_s), u"Website : "_s + makerPage(u"/"_s));

    auto *ok = box.findChild<QPushButton *>(u"OKButton"_s);
    QVERIFY(ok);
    QCOMPARE(ok->text(), u"OK"_s);
    QVERIFY(ok->isDefault());
}

void tst_LookupWidgets::aboutBoxClosingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// The keys reach whatever has the focus, as typed keys do; it must be OK.
void tst_LookupWidgets::aboutBoxClosingKeys()
{
    QFETCH(int, key);
    // On the stack although it has a parent: it is destroyed when the test ends, before cleanup()
    // deletes the window, so the window does not delete it as a child.
    TAboutBox box(m_window.get());
    QWidget *focused = nullptr;
    // Fires once exec() below runs its event loop. With the box as context, the call is dropped if
    // the box is gone by then.
    QTimer::singleShot(0, &box, [&] {
        focused = box.focusWidget();
        QTest::keyClick(focused ? focused : &box, Qt::Key(key));
        // Ends exec() if the key did not, so a failure shows as a wrong result and not as a hang.
        // The value -1 differs from both Accepted (1) and Rejected (0).
        if (box.isVisible())
            box.done(-1);
    });
    const int result = box.exec();
    QCOMPARE(focused, box.OKButton);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
}

void tst_LookupWidgets::aboutBoxEscapeKeepsItOpen()
{
    TAboutBox box(m_window.get());
    bool openAfterEscape = false;
    QTimer::singleShot(0, &box, [&] {
        QWidget *focused = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(focused, Qt::Key_Escape);
        // Sent to the box itself too, in case the focused widget keeps the first Escape from
        // reaching it.
        QTest::keyClick(&box, Qt::Key_Escape);
        // Read before done() hides the box; after exec() it would be false in any case.
        openAfterEscape = box.isVisible();
        if (box.isVisible())
            box.done(-1);
    });
    const int result = box.exec();
    QVERIFY(openAfterEscape);
    QCOMPARE(result, -1);
}

// The close box (and Alt+F4, which the window manager turns into the same request).
void tst_LookupWidgets::aboutBoxCloseBox()
{
    TAboutBox box(m_window.get());
    QTimer::singleShot(0, &box, [&] { box.close(); });
    // Closing counts as Accepted here, whereas a plain QDialog gives Rejected.
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!box.isVisible());
    QCOMPARE(m_opened, QStringList()); // the box is no main window: no close-time visit
}

void tst_LookupWidgets::aboutBoxLink()
{
    TAboutBox box(m_window.get());
    // Shown with show(), which returns at once, so the clicks can follow in order without a timer.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *comments = box.findChild<QLabel *>(u"Comments"_s);
    QVERIFY(comments);
    QCOMPARE(comments->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(comments, Qt::LeftButton, {}, comments->rect().center());
    QTest::mouseClick(comments, Qt::LeftButton, {}, comments->rect().center());
    // Two clicks, two openings of the same address; the list constructor repeats its second
    // argument.
    QCOMPARE(m_opened, QStringList(2, makerPage(u"/index.php?clavier=arab"_s)));
    QVERIFY(box.isVisible());
    // A click on the link must not take the focus from OK, or the closing keys would stop working.
    QCOMPARE(box.focusWidget(), box.OKButton);

    // The pictures show a hand but do nothing.
    for (Picture *picture : {box.Image1, box.Image2}) {
        QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    }
    QCOMPARE(m_opened.size(), 2);
    QVERIFY(box.isVisible());
}

// Centred on the screen the first time, not over its parent; afterwards where the user left it.
void tst_LookupWidgets::aboutBoxPosition()
{
    QWidget owner;
    // Small and in a corner, so the centre of the owner lies far from that of the screen and the
    // two cannot be confused.
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    TAboutBox box(&owner);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect area = box.screen()->availableGeometry();
    const QPoint offCentre = box.frameGeometry().center() - area.center();
    // Allows for rounding of one pixel in both directions: an offset of (1, 1) sums to 2 and
    // passes, (2, 1) does not.
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(offCentre.x()).arg(offCentre.y())));
    box.hide();

    box.show();
    const QPoint moved = box.pos() + QPoint(-50, 30);
    // Moved by the window system, as a drag does, not by the program.
    box.windowHandle()->setPosition(box.windowHandle()->position() + QPoint(-50, 30));
    // The window system may report the move later, so the position is polled. This must succeed
    // before hiding, or the next show would have no new place to keep.
    QTRY_COMPARE(box.pos(), moved);
    box.hide();

    box.show();
    QCOMPARE(box.pos(), moved);
}

void tst_LookupWidgets::aboutBoxLeavesMainWindowAsItWas()
{
    TAboutBox box(m_window.get());
    m_window->setAboutBox(&box);
    Memo *memo = m_window->Memo1;
    memo->setPlainText(u"\u0628\u0627\u0628"_s);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    m_window->BtnActiveClick(); // mode off, to see that it stays off

    bool shown = false;
    // Queued before the click, which is expected to run the box modally and return after it has
    // closed. If no box came up during the click, `shown` stays false.
    QTimer::singleShot(0, &box, [&] {
        shown = box.isVisible() && box.isModal();
        QTest::keyClick(box.OKButton, Qt::Key_Return);
        if (box.isVisible())
            box.done(-1);
    });
    clickAt(m_window->Panel3, m_window->SpeedButton102->geometry().center());

    QVERIFY(shown);
    QVERIFY(!box.isVisible());
    QCOMPARE(memo->toPlainText(), u"\u0628\u0627\u0628"_s);
    QCOMPARE(memo->textCursor().position(), 1);
    QVERIFY(!m_window->transliterating());
    QCOMPARE(m_opened, QStringList());
}

// Makes the QApplication that widgets need and runs the slots. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_LookupWidgets)
#include "tst_lookupwidgets.moc"
