#include "app/wayland.h"

#include <QObject>
#include <QTest>
#include <QWindow>

// The refusal that keeps a fixed-size window out of the maximised state: one per native window,
// found by its own type whatever else the window holds.
class tst_MaximizeRefusal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installedOncePerWindow_data();
    void installedOncePerWindow();
    void takesTheMaximisedStateBack();
};

void tst_MaximizeRefusal::installedOncePerWindow_data()
{
    QTest::addColumn<int>("otherChildren");
    QTest::newRow("a window with no other child") << 0;
    // Anything else parented to the native window must not pass for the refusal.
    QTest::newRow("a window with another child") << 1;
    QTest::newRow("a window with two other children") << 2;
}

void tst_MaximizeRefusal::installedOncePerWindow()
{
    QFETCH(int, otherChildren);
    QWindow window;
    for (int i = 0; i < otherChildren; ++i)
        new QObject(&window);
    QVERIFY(!wayland::hasMaximizeRefusal(&window));
    QVERIFY(wayland::installMaximizeRefusal(&window));
    QVERIFY(wayland::hasMaximizeRefusal(&window));
    QVERIFY(!wayland::installMaximizeRefusal(&window)); // a second showing adds none
    QCOMPARE(window.children().size(), otherChildren + 1);
}

void tst_MaximizeRefusal::takesTheMaximisedStateBack()
{
    QWindow window;
    new QObject(&window);
    QVERIFY(wayland::installMaximizeRefusal(&window));
    window.setWindowStates(Qt::WindowMaximized);
    QCOMPARE(window.windowStates() & Qt::WindowMaximized, Qt::WindowStates());
    // Other states are left as they are.
    window.setWindowStates(Qt::WindowMinimized | Qt::WindowMaximized);
    QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowMinimized));
}

QTEST_MAIN(tst_MaximizeRefusal)
#include "tst_maximizerefusal.moc"
