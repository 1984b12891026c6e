#include "app/wayland.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize Layout(300, 200);

// A patch of colours that shows any shift or cut: four quadrants.
class Patch : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int w = width() / 2, h = height() / 2;
        painter.fillRect(0, 0, w, h, Qt::red);
        painter.fillRect(w, 0, width() - w, h, Qt::green);
        painter.fillRect(0, h, w, height() - h, Qt::blue);
        painter.fillRect(w, h, width() - w, height() - h, Qt::yellow);
    }
};

// A window laid out in fixed pixels over `Layout`, as the program's windows are.
struct LaidOut
{
    explicit LaidOut(LayoutSizing sizing)
    {
        setLayoutSize(&window, Layout, sizing);
        top = new Patch(&window);
        top->setGeometry(0, 0, 300, 120);
        bottom = new Patch(&window);
        bottom->setGeometry(20, 130, 260, 60);
        // A window of its own parented to the window: it keeps its place on the screen.
        popup = new QWidget(&window, Qt::Tool);
        popup->move(500, 400);
    }
    QImage picture() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget window;
    Patch *top;
    Patch *bottom;
    QWidget *popup;
};

} // namespace

class tst_LayoutSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fixedSizeIsTheLayout();
    void followsTheCompositor_data();
    void followsTheCompositor();
};

void tst_LayoutSize::fixedSizeIsTheLayout()
{
    LaidOut laidOut(LayoutSizing::Fixed);
    QCOMPARE(laidOut.window.minimumSize(), Layout);
    QCOMPARE(laidOut.window.maximumSize(), Layout);
    QCOMPARE(laidOut.window.size(), Layout);
}

void tst_LayoutSize::followsTheCompositor_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QPoint>("layoutAt");
    QTest::newRow("the layout's size") << Layout << QPoint(0, 0);
    QTest::newRow("larger by even numbers") << QSize(700, 500) << QPoint(200, 150);
    // The odd pixel goes to the right and the bottom.
    QTest::newRow("larger by odd numbers") << QSize(701, 501) << QPoint(200, 150);
    QTest::newRow("wider only") << QSize(1000, 200) << QPoint(350, 0);
    QTest::newRow("taller only") << QSize(300, 999) << QPoint(0, 399);
}

// As on Wayland when the compositor maximises the window or makes it fullscreen: the window takes
// the size given, the layout stands centred in it pixel for pixel on the window's ground, and the
// layout's size gives every child its place back.
void tst_LayoutSize::followsTheCompositor()
{
    QFETCH(QSize, given);
    QFETCH(QPoint, layoutAt);
    LaidOut laidOut(LayoutSizing::FollowsCompositor);
    QWidget &window = laidOut.window;
    QCOMPARE(window.minimumSize(), Layout);
    QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), Layout);
    const QImage before = laidOut.picture();
    const QColor ground = window.palette().color(QPalette::Window);

    window.resize(given);
    QTRY_COMPARE(window.size(), given);
    QCOMPARE(laidOut.top->pos(), layoutAt);
    QCOMPARE(laidOut.bottom->pos(), layoutAt + QPoint(20, 130));
    QCOMPARE(laidOut.popup->pos(), QPoint(500, 400));
    const QImage larger = laidOut.picture();
    QCOMPARE(larger.size(), given);
    QCOMPARE(larger.copy(QRect(layoutAt, Layout)), before);
    // Everything outside the layout is the window's ground.
    for (int y = 0; y < larger.height(); ++y)
        for (int x = 0; x < larger.width(); ++x)
            if (!QRect(layoutAt, Layout).contains(x, y) && larger.pixelColor(x, y) != ground)
                QFAIL(qPrintable(u"(%1, %2) is not the window's ground"_s.arg(x).arg(y)));

    window.resize(Layout);
    QTRY_COMPARE(window.size(), Layout);
    QCOMPARE(laidOut.top->pos(), QPoint(0, 0));
    QCOMPARE(laidOut.bottom->pos(), QPoint(20, 130));
    QCOMPARE(laidOut.picture(), before);
}

QTEST_MAIN(tst_LayoutSize)
#include "tst_layoutsize.moc"
