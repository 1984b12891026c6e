// The keys as the user meets them: real clicks routed to whatever widget lies at a point of
// Panel2, as the window system would route them, and the text that ends up in Memo1.

#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "keyboard/keys.h"

#include "clicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_KeyboardWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void click_data();
    void click();
    void marksAppendBare();
    void releaseOutsideAppendsNothing();
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void doubleClickAppendsTwice();
    void focusStaysInMemo();
    void sameTextWhateverTheMode();

private:
    QWidget *widgetAt(QPoint panelPoint) const;
    void clickAt(QPoint panelPoint, Qt::MouseButton button = Qt::LeftButton);
    QString text() const { return m_window->Memo1->toPlainText(); }
    QPoint centreOf(const char16_t *name) const { return keyboard::findKey(name)->rect().center(); }

    std::unique_ptr<TfrmMain> m_window;
};

void tst_KeyboardWidget::init()
{
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    m_window->Memo1->setFocus();
}

void tst_KeyboardWidget::cleanup()
{
    m_window.reset();
}

QWidget *tst_KeyboardWidget::widgetAt(QPoint panelPoint) const
{
    return support::widgetAt(m_window->Panel2, panelPoint);
}

void tst_KeyboardWidget::clickAt(QPoint panelPoint, Qt::MouseButton button)
{
    support::clickAt(m_window->Panel2, panelPoint, button);
}

void tst_KeyboardWidget::click_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("key");      // the key that lies there, empty for none
    QTest::addColumn<QString>("expected"); // the text after a click on a text "ab"

    const QString before = u"ab"_s;
    for (const keyboard::Key &key : keyboard::Keys) {
        const QString name = QString::fromUtf16(key.name);
        QString after;
        switch (key.action) {
        case keyboard::Action::Append:
            after = before + QChar(key.unit);
            break;
        case keyboard::Action::Copy:
            after = before;
            break;
        case keyboard::Action::Clear:
            after = QString();
            break;
        }
        QTest::newRow(qPrintable(name)) << key.rect().center() << name << after;
    }

    // Overlapping keys: the one in front takes the click over the whole shared strip.
    QTest::newRow("(198,150) teh marbuta") << QPoint(198, 150) << u"SpeedButton69"_s << before + u"\u0629"_s;
    QTest::newRow("(375,200) semicolon") << QPoint(375, 200) << u"SpeedButton88"_s << before + u"\u061B"_s;
    QTest::newRow("(362,60) dal") << QPoint(362, 60) << u"SpeedButton36"_s << before + u"\u062F"_s;

    const QPoint picture = keyboard::PictureOffset;
    QTest::newRow("blank cap") << keyboard::capRect(keyboard::BlankCaps[0]).translated(picture).center()
                               << QString() << before;
    QTest::newRow("alef wasla cap") << keyboard::findKey(u"SpeedButton61")->rect().center()
                                    << u"SpeedButton61"_s << before + u"\u0622"_s;
    QTest::newRow("logo") << keyboard::LogoArea.translated(picture).topLeft() + QPoint(30, 40) << QString()
                          << before;
    QTest::newRow("gap dad-sad") << QPoint(89, 65) << QString() << before;
    QTest::newRow("bare panel row") << QPoint(300, 279) << QString() << before;
}

void tst_KeyboardWidget::click()
{
    QFETCH(QPoint, point);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QApplication::clipboard()->setText(u"untouched"_s);
    m_window->Memo1->setPlainText(u"ab"_s);
    QWidget *w = widgetAt(point);
    if (!key.isEmpty()) {
        QCOMPARE(w->objectName(), key);
        QVERIFY(!w->accessibleName().isEmpty());
    } else {
        QVERIFY(!qobject_cast<QAbstractButton *>(w));
    }
    clickAt(point);
    QCOMPARE(text(), expected);
    QCOMPARE(QApplication::clipboard()->text(), key == u"SpeedButton75" ? u"ab"_s : u"untouched"_s);
}

// The marks go in bare, after whatever stands before them: nothing replaces or merges them.
void tst_KeyboardWidget::marksAppendBare()
{
    m_window->Memo1->clear();
    clickAt(centreOf(u"SpeedButton8")); // fatha into an empty text
    QCOMPARE(text(), u"\u064E"_s);
    m_window->Memo1->clear();
    clickAt(centreOf(u"SpeedButton42")); // beh
    clickAt(centreOf(u"SpeedButton2"));  // shadda
    clickAt(centreOf(u"SpeedButton8"));  // fatha
    clickAt(centreOf(u"SpeedButton8"));
    QCOMPARE(text(), u"\u0628\u0651\u064E\u064E"_s);
}

void tst_KeyboardWidget::releaseOutsideAppendsNothing()
{
    m_window->Memo1->setPlainText(u"ab"_s);
    const QPoint beh = centreOf(u"SpeedButton42");
    QWidget *w = widgetAt(beh);
    const QPoint inside = w->mapFrom(m_window->Panel2, beh);
    const QPoint outside = inside + QPoint(0, w->height());
    QTest::mousePress(w, Qt::LeftButton, {}, inside);
    QTest::mouseMove(w, outside);
    QTest::mouseRelease(w, Qt::LeftButton, {}, outside);
    QCOMPARE(text(), u"ab"_s);

    // Back onto the key before the release: one click.
    QTest::mousePress(w, Qt::LeftButton, {}, inside);
    QTest::mouseMove(w, outside);
    QTest::mouseMove(w, inside);
    QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
    QCOMPARE(text(), u"ab\u0628"_s);
}

void tst_KeyboardWidget::otherButtonsDoNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void tst_KeyboardWidget::otherButtonsDoNothing()
{
    QFETCH(Qt::MouseButton, button);
    m_window->Memo1->setPlainText(u"ab"_s);
    clickAt(centreOf(u"SpeedButton42"), button);
    clickAt(centreOf(u"SpeedButton30"), button); // not even the clear key
    QCOMPARE(text(), u"ab"_s);
}

// A real double click is press, release, double-click press, release.
void tst_KeyboardWidget::doubleClickAppendsTwice()
{
    m_window->Memo1->clear();
    const QPoint beh = centreOf(u"SpeedButton42");
    QWidget *w = widgetAt(beh);
    const QPoint at = w->mapFrom(m_window->Panel2, beh);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QCOMPARE(text(), u"\u0628\u0628"_s);
}

// Typing goes on after a click, at the end of the text, through the text area's own filter.
void tst_KeyboardWidget::focusStaysInMemo()
{
    m_window->Memo1->clear();
    QVERIFY(m_window->Memo1->hasFocus());
    clickAt(centreOf(u"SpeedButton32")); // seen
    clickAt(centreOf(u"SpeedButton80")); // space
    clickAt(centreOf(u"SpeedButton32"));
    QVERIFY(m_window->Memo1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), '\''); // seen + ' gives sheen
    QCOMPARE(text(), u"\u0633 \u0634"_s);
}

void tst_KeyboardWidget::sameTextWhateverTheMode()
{
    QVERIFY(m_window->transliterating());
    m_window->Memo1->clear();
    clickAt(centreOf(u"SpeedButton25")); // Arabic-Indic zero, never the Western one drawn above
    m_window->BtnActiveClick();
    QVERIFY(!m_window->transliterating());
    clickAt(centreOf(u"SpeedButton25"));
    clickAt(centreOf(u"SpeedButton84")); // Arabic comma, not U+002C
    QCOMPARE(text(), u"\u0660\u0660\u060C"_s);
}

QTEST_MAIN(tst_KeyboardWidget)
#include "tst_keyboard_widget.moc"
