/*
 * Drives a real TfrmMain through QTest and checks its caption, fixed size, control layout,
 * starting state, mode buttons and Tab order, and then what happens when an exception escapes an
 * event. Each test builds its own window on the stack, shows it and waits until it is exposed, or
 * active where focus or typing matters. The tests share only the application object made in main,
 * which has to be an Application because the last test casts to that type.
 */
#include "app/application.h"
#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "settings.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

class tst_MainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captionReplacedOnFirstShow();
    void fixedSizeWithoutMaximise();
    void frameBoxes_data();
    void frameBoxes();
    void startsEmptyFocusedAndTransliterating();
    void togglesSwitchModeAndReturnFocus();
    void tabVisitsTextAreaAndVisibleToggleOnly();
    void escapedErrorIsShownAndLoopGoesOn();
};

void tst_MainWindow::captionReplacedOnFirstShow()
{
    TfrmMain window;
    QStringList titlesSeenWhileVisible;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), u"Dovuzir gratuit offert par "_s + QString::fromUtf16(settings::SiteName));
    // Minimising and restoring keep the caption.
    window.showMinimized();
    window.showNormal();
    QCOMPARE(window.windowTitle(), u"Dovuzir gratuit offert par "_s + QString::fromUtf16(settings::SiteName));
}

void tst_MainWindow::fixedSizeWithoutMaximise()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(837, 591));
    // Equal minimum and maximum sizes are what stop resizing. The size check above would also pass
    // for a resizable window that merely opened at 837 by 591.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void tst_MainWindow::frameBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("box");
    // The control's name doubles as the row's label, so a failure says which control is misplaced.
    // Boxes are x, y, width and height inside the parent: Panelkeyb is 840 wide in an 837 wide
    // window, so its last 3 pixels fall outside.
    const auto row = [](const char *name, const char *parent, QRect box) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << box;
    };
    row("Panelkeyb", "frmMain", {0, 0, 840, 591});
    row("Panel1", "Panelkeyb", {1, 1, 838, 209});
    row("Memo1", "Panel1", {0, 0, 838, 168});
    row("Panel5", "Panel1", {0, 168, 838, 41});
    row("Image3", "Panel5", {1, 1, 560, 39});
    row("Panel4", "Panel5", {561, 1, 276, 39});
    row("Image2", "Panel4", {232, 1, 43, 37});
    row("Image6", "Panel4", {23, 1, 43, 37});
    row("BtnActive", "Panel4", {70, 4, 156, 31});
    row("BtnNotActive", "Panel4", {70, 5, 156, 31});
    row("Panel2", "Panelkeyb", {1, 210, 838, 280});
    row("Image1", "Panel2", {1, 1, 726, 278});
    row("Image5", "Panel2", {727, 1, 110, 278});
    row("Panel3", "Panelkeyb", {1, 490, 838, 100});
    row("Image4", "Panel3", {554, 5, 284, 89});
    row("SpeedButton102", "Panel3", {9, 6, 91, 87});
    row("SpeedButton103", "Panel3", {106, 4, 426, 91});
}

void tst_MainWindow::frameBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, box);
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // findChild searches all levels and also finds hidden controls such as BtnNotActive. It
    // doesn't say where the control sits, so the parent's name is compared separately, before a
    // geometry that only has meaning inside that parent.
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->geometry(), box);
}

void tst_MainWindow::startsEmptyFocusedAndTransliterating()
{
    TfrmMain window;
    window.show();
    // Exposure is not enough here: focusWidget() stays null until one of the program's windows is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.Memo1->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), window.Memo1);
    QVERIFY(window.transliterating());
    QVERIFY(window.BtnActive->isVisible());
    QVERIFY(!window.BtnNotActive->isVisible());
    QCOMPARE(window.BtnActive->text(), u" Re3vuzi (\u0645\u0634\u063A\u0644)"_s);
    QCOMPARE(window.BtnNotActive->text(), u" Re3vuzi (\u063A\u064A\u0631 \u0645\u0634\u063A\u0644)"_s);
}

void tst_MainWindow::togglesSwitchModeAndReturnFocus()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClicks(window.Memo1, u"s"_s);

    QTest::mouseClick(window.BtnActive, Qt::LeftButton);
    QVERIFY(!window.transliterating());
    QVERIFY(!window.BtnActive->isVisible());
    QVERIFY(window.BtnNotActive->isVisible());
    QCOMPARE(QApplication::focusWidget(), window.Memo1);
    // The keys go to whatever has the focus, not to Memo1 by name, so they reach the text only if
    // the click gave the focus back. With the mode off, both characters must arrive as typed.
    QTest::keyClicks(QApplication::focusWidget(), u"s'"_s);

    QTest::mouseClick(window.BtnNotActive, Qt::LeftButton);
    QVERIFY(window.transliterating());
    QVERIFY(window.BtnActive->isVisible());
    QVERIFY(!window.BtnNotActive->isVisible());
    QCOMPARE(QApplication::focusWidget(), window.Memo1);
    QTest::keyClicks(QApplication::focusWidget(), u"s"_s);

    // A toggle never touches the text.
    QCOMPARE(window.Memo1->toPlainText(), u"\u0633s'\u0633"_s);
}

void tst_MainWindow::tabVisitsTextAreaAndVisibleToggleOnly()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.Memo1);
    QTest::keyClick(window.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.BtnActive);
    // The second Tab must come straight back to the text area, past the hidden BtnNotActive and
    // the on-screen keys. The empty text at the end shows that Tab moved the focus and inserted no
    // tab character.
    QTest::keyClick(window.BtnActive, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Memo1);
    QVERIFY(window.Memo1->toPlainText().isEmpty());
}

// The last line of defence: an error that leaves an event override unguarded is caught by the
// application object, shown in the error box with the application title, and the program still
// answers events afterwards. (The program's own handlers are guarded where they are connected.)
// The message comes in the system's 8-bit encoding, as the runtime's own do: UTF-8 on Linux, the
// ANSI code page on Windows.
void tst_MainWindow::escapedErrorIsShownAndLoopGoesOn()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    QVERIFY(app);
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    class Thrower : public QObject
    {
    public:
        bool event(QEvent *event) override
        {
            // Only the posted User event throws; other events keep QObject's normal handling.
            if (event->type() == QEvent::User)
                throw std::runtime_error(u"Acc\u00e8s refus\u00e9"_s.toLocal8Bit().toStdString());
            return QObject::event(event);
        }
    } thrower;

    QString caption, message;
    QTimer watcher;
    // The box may hold control in an event loop of its own, so the test can't count on reaching a
    // later line to close it. The repeating timer fires inside that loop, reads the box and
    // accepts it.
    connect(&watcher, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            message = box->text();
            box->accept();
        }
    });
    watcher.start(5);
    // Posting delays the throw until QTRY_COMPARE runs the event loop, so it passes through the
    // application's event delivery and not through this function. The event must be on the heap,
    // as the queue deletes it.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE(caption, u"Kalimora arabe"_s);
    // No retry is needed: the timer sets caption and message in the same call, so the message is
    // there once the caption matches.
    QCOMPARE(message, u"Acc\u00e8s refus\u00e9"_s);

    // A mouse click and a key press each have to add their letter, which shows that both kinds of
    // input still work after the error.
    QTest::mouseClick(window.findChild<QWidget *>(u"SpeedButton42"_s), Qt::LeftButton);
    QTest::keyClick(window.Memo1, 's');
    QCOMPARE(window.Memo1->toPlainText(), u"\u0628\u0633"_s);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
