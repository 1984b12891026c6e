// A letter typed on the physical keyboard lights the on-screen key of the letter it became: which
// key lights, for which typing, how the light looks and that it leaves nothing else changed.

#include "app/tfrmmain.h"
#include "app/widgets.h"
#include "keyboard/keys.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <map>

using namespace Qt::StringLiterals;

class tst_KeyLight : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typedKeyLightsItsKey_data();
    void typedKeyLightsItsKey();
    void inputMethodCommitLightsLikeTyping();
    void lightEndsAndKeyLooksAsBefore();
    void lightDiffersFromHoverAndPress();
    void secondPressRestartsTheLight();
    void clicksFocusAndUndoUnchanged();
    void screenReaderHearsNothingFromTheLight();

private:
    SpeedButton *key(const QString &name) const { return m_window->Panel2->findChild<SpeedButton *>(name); }
    QStringList litKeys() const;
    // Records which keys light from now on, however short the light.
    void watchLights();
    QStringList keysLitSinceWatched() const;
    // Stops the key's light at `ms` into it, so that its look can be read without a race with
    // the clock; resume() the returned animation to let it end.
    QVariantAnimation *holdLight(const QString &name, int ms);
    // Types `typed` and waits for the key `name` to light, then holds its light at its start.
    QVariantAnimation *typeAndHold(const QString &typed, const QString &name);
    // The key's place on the screen: the cap of the picture with the key drawn over it.
    QImage look(const QString &name) const;
    void waitForDark();

    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
    QStringList m_lightsInOrder; // every key lit since watchLights(), in turn
    QList<QMetaObject::Connection> m_logging;

    std::unique_ptr<TfrmMain> m_window;
};

void tst_KeyLight::init()
{
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    m_window->Memo1->setFocus();
    QVERIFY(litKeys().isEmpty());
}

void tst_KeyLight::cleanup()
{
    m_spies.clear();
    m_window.reset();
}

void tst_KeyLight::watchLights()
{
    m_spies.clear();
    m_lightsInOrder.clear();
    for (const QMetaObject::Connection &c : std::as_const(m_logging))
        disconnect(c);
    m_logging.clear();
    for (SpeedButton *button : m_window->Panel2->findChildren<SpeedButton *>()) {
        m_spies[button->objectName()] = std::make_unique<QSignalSpy>(button, &SpeedButton::lit);
        m_logging.append(connect(button, &SpeedButton::lit, this,
                                 [this, name = button->objectName()] { m_lightsInOrder.append(name); }));
    }
}

QStringList tst_KeyLight::keysLitSinceWatched() const
{
    QStringList lit;
    for (const auto &[name, spy] : m_spies)
        if (!spy->isEmpty())
            lit.append(name);
    return lit;
}

QVariantAnimation *tst_KeyLight::holdLight(const QString &name, int ms)
{
    auto *light = key(name)->findChild<QVariantAnimation *>();
    if (!light)
        return nullptr;
    // A busy machine may have let the light run out already; the spy tells whether it came on.
    if (light->state() == QAbstractAnimation::Stopped)
        light->start();
    light->pause();
    light->setCurrentTime(ms);
    return light;
}

QStringList tst_KeyLight::litKeys() const
{
    QStringList lit;
    for (const SpeedButton *button : m_window->Panel2->findChildren<SpeedButton *>())
        if (button->isLit())
            lit.append(button->objectName());
    return lit;
}

QImage tst_KeyLight::look(const QString &name) const
{
    return m_window->Panel2->grab(key(name)->geometry()).toImage();
}

void tst_KeyLight::waitForDark()
{
    QTRY_VERIFY(litKeys().isEmpty());
}

QVariantAnimation *tst_KeyLight::typeAndHold(const QString &typed, const QString &name)
{
    watchLights();
    QTest::keyClicks(m_window->Memo1, typed);
    if (!QTest::qWaitFor([&] { return !m_spies.at(name)->isEmpty(); }, 5000))
        return nullptr;
    return holdLight(name, 0);
}

void tst_KeyLight::typedKeyLightsItsKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("modeOn");
    QTest::addColumn<QStringList>("lights"); // the keys lit, in turn
    QTest::addColumn<QString>("text");       // the text afterwards

    const auto row = [](const char *tag, const QString &typed, bool modeOn, const QStringList &lights,
                        const QString &text) { QTest::newRow(tag) << typed << modeOn << lights << text; };
    row("s", u"s"_s, true, {u"SpeedButton32"_s}, u"\u0633"_s);
    row("S", u"S"_s, true, {u"SpeedButton58"_s}, u"\u0635"_s);
    row("H: hah", u"H"_s, true, {u"SpeedButton38"_s}, u"\u062D"_s);
    row("-: hamza", u"-"_s, true, {u"SpeedButton70"_s}, u"\u0621"_s);
    // The apostrophe lights the letter it made, not the one it replaced.
    row("s'", u"s'"_s, true, {u"SpeedButton32"_s, u"SpeedButton31"_s}, u"\u0634"_s);
    row("t''", u"t''"_s, true, {u"SpeedButton41"_s, u"SpeedButton40"_s, u"SpeedButton69"_s}, u"\u0629"_s);
    row("a': alef of alef with fathatan", u"a'"_s, true, {u"SpeedButton43"_s, u"SpeedButton43"_s},
        u"\u0627\u064B"_s);
    row("s'': no row for sheen, nothing new", u"s''"_s, true, {u"SpeedButton32"_s, u"SpeedButton31"_s},
        u"\u0634"_s);
    row("j': tcheh has no key", u"j'"_s, true, {u"SpeedButton39"_s}, u"\u0686"_s);
    // What the filter leaves as it is teaches nothing, even where a key appends it.
    row("7", u"7"_s, true, {}, u"7"_s);
    row("space", u" "_s, true, {}, u" "_s);
    row("?", u"?"_s, true, {}, u"?"_s);
    row("' on empty text", u"'"_s, true, {}, u""_s);
    row("mode off: s", u"s"_s, false, {}, u"s"_s);
    row("mode off: s'", u"s'"_s, false, {}, u"s'"_s);
}

void tst_KeyLight::typedKeyLightsItsKey()
{
    QFETCH(QString, typed);
    QFETCH(bool, modeOn);
    QFETCH(QStringList, lights);
    QFETCH(QString, text);

    if (!modeOn)
        QTest::mouseClick(m_window->BtnActive, Qt::LeftButton);
    QCOMPARE(m_window->transliterating(), modeOn);
    watchLights();
    QTest::keyClicks(m_window->Memo1, typed);
    QCOMPARE(m_window->Memo1->toPlainText(), text);
    // A key lights just after the text changes, each in turn. "b" typed last, with the mode on,
    // is the marker: once beh has lit, every light that the keys before it started has come.
    if (!modeOn)
        QTest::mouseClick(m_window->BtnNotActive, Qt::LeftButton);
    QTest::keyClick(m_window->Memo1, 'b');
    QTRY_VERIFY(m_lightsInOrder.endsWith(u"SpeedButton42"_s));
    m_lightsInOrder.removeLast();
    QCOMPARE(m_lightsInOrder, lights);
}

// An input method hands over a finished text rather than key presses; each unit of it must
// teach like the same key typed.
void tst_KeyLight::inputMethodCommitLightsLikeTyping()
{
    watchLights();
    QInputMethodEvent commit;
    commit.setCommitString(u"b"_s);
    QApplication::sendEvent(m_window->Memo1, &commit);
    QCOMPARE(m_window->Memo1->toPlainText(), u"\u0628"_s);
    QTRY_COMPARE(keysLitSinceWatched(), QStringList{u"SpeedButton42"_s});
}

void tst_KeyLight::lightEndsAndKeyLooksAsBefore()
{
    const QImage resting = look(u"SpeedButton42"_s);
    QVariantAnimation *light = typeAndHold(u"b"_s, u"SpeedButton42"_s);
    QVERIFY(light);
    QCOMPARE(keysLitSinceWatched(), QStringList{u"SpeedButton42"_s});
    const QImage lit = look(u"SpeedButton42"_s);
    QCOMPARE(lit.size(), resting.size());
    QVERIFY(lit != resting);
    // The light is drawn in the desktop's highlight colour: the middle of the key leans to it.
    const QColor highlight = m_window->palette().color(QPalette::Highlight);
    const QColor before = resting.pixelColor(2, resting.height() / 2);
    const QColor during = lit.pixelColor(2, lit.height() / 2);
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    QVERIFY(distance(during, highlight) < distance(before, highlight));

    light->resume();
    waitForDark();
    QCOMPARE(look(u"SpeedButton42"_s), resting);
}

void tst_KeyLight::lightDiffersFromHoverAndPress()
{
    SpeedButton *beh = key(u"SpeedButton42"_s);
    const QPoint middle = beh->rect().center();
    QEnterEvent enter(middle, beh->mapTo(m_window.get(), middle), beh->mapToGlobal(middle));
    QApplication::sendEvent(beh, &enter);
    const QImage hovered = look(u"SpeedButton42"_s);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(beh, &leave);
    beh->setDown(true);
    const QImage pressed = look(u"SpeedButton42"_s);
    beh->setDown(false);
    QVERIFY(typeAndHold(u"b"_s, u"SpeedButton42"_s));
    const QImage lit = look(u"SpeedButton42"_s);
    QVERIFY(lit != hovered);
    QVERIFY(lit != pressed);
    QVERIFY(hovered != pressed);
}

void tst_KeyLight::secondPressRestartsTheLight()
{
    SpeedButton *beh = key(u"SpeedButton42"_s);
    const QImage resting = look(u"SpeedButton42"_s);
    QVariantAnimation *light = typeAndHold(u"b"_s, u"SpeedButton42"_s);
    QVERIFY(light);
    const QImage full = look(u"SpeedButton42"_s);
    // Into the fade: fainter, still lit.
    light->setCurrentTime(SpeedButton::LightMilliseconds * 9 / 10);
    const QImage fading = look(u"SpeedButton42"_s);
    QVERIFY(fading != full);
    QVERIFY(fading != resting);
    // The same key again: back at full strength, from the start.
    QTest::keyClick(m_window->Memo1, 'b');
    QTRY_COMPARE(m_spies.at(u"SpeedButton42"_s)->size(), 2);
    QVERIFY(beh->isLit());
    QVERIFY(light->currentTime() < SpeedButton::LightMilliseconds * 9 / 10);
    holdLight(u"SpeedButton42"_s, 0);
    QCOMPARE(look(u"SpeedButton42"_s), full);
    light->resume();
    // Typing on lights each key in turn, while the earlier ones fade.
    watchLights();
    QTest::keyClicks(m_window->Memo1, u"tb"_s);
    QTRY_COMPARE(keysLitSinceWatched(), (QStringList{u"SpeedButton41"_s, u"SpeedButton42"_s}));
    waitForDark();
    QCOMPARE(look(u"SpeedButton42"_s), resting);
}

void tst_KeyLight::clicksFocusAndUndoUnchanged()
{
    // A click on a key appends its letter and lights nothing: the light teaches typing only.
    watchLights();
    QTest::mouseClick(key(u"SpeedButton42"_s), Qt::LeftButton);
    QCOMPARE(m_window->Memo1->toPlainText(), u"\u0628"_s);
    QTest::keyClicks(m_window->Memo1, u" s'"_s);
    // Keys light in order, so by the time sheen has lit a light for the click would have too.
    QTRY_VERIFY(!m_spies.at(u"SpeedButton31"_s)->isEmpty());
    QCOMPARE(keysLitSinceWatched(), (QStringList{u"SpeedButton31"_s, u"SpeedButton32"_s}));
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
    QCOMPARE(m_window->Memo1->toPlainText(), u"\u0628 \u0634"_s);
    // The apostrophe's edit is one step of the history, as it was before keys lit.
    m_window->Memo1->undo();
    QCOMPARE(m_window->Memo1->toPlainText(), u"\u0628 \u0633"_s);
    m_window->Memo1->redo();
    QCOMPARE(m_window->Memo1->toPlainText(), u"\u0628 \u0634"_s);
    waitForDark();
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
}

// The light is only drawn: what a screen reader can ask of the key (its name, role, state and
// value) reads the same lit as dark, so it has nothing to announce, and the focus stays put.
void tst_KeyLight::screenReaderHearsNothingFromTheLight()
{
    SpeedButton *beh = key(u"SpeedButton42"_s);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(beh);
    QVERIFY(face);
    const auto describe = [face] {
        const QAccessible::State state = face->state();
        return QStringList{face->text(QAccessible::Name),    QString::number(face->role()),
                           QString::number(state.pressed),   QString::number(state.checked),
                           QString::number(state.focused),   QString::number(state.focusable),
                           QString::number(state.invisible), face->text(QAccessible::Value)};
    };
    const QStringList dark = describe();
    QCOMPARE(dark.front(), u"beh"_s);
    QVERIFY(typeAndHold(u"b"_s, u"SpeedButton42"_s));
    QVERIFY(beh->isLit());
    QCOMPARE(describe(), dark);
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
}

QTEST_MAIN(tst_KeyLight)
#include "tst_keylight.moc"
