// What the windows tell assistive technology, read through Qt's accessibility interfaces as the
// platform bridge (AT-SPI on Linux) reads them.

#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "lookup/openwebaddress.h"
#include "settings.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Qt creates the interface on first request and keeps it in its own cache, so callers must not
// delete it. It is valid only while the object lives. The result is null when no interface can be
// made for the object.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// False both when the widget has no action interface at all and when it has one that doesn't list
// press, so a picture or text area needs no special case.
bool hasPress(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Goes straight to the action interface without a null check, so pass only an object for which
// hasPress() would hold.
void press(QAccessibleInterface *iface)
{
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for each data row, so
// every case starts with a new window and an empty m_opened. Tests reach widgets by object name or
// public member, then query or press them through the helpers above.
class tst_Accessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mainWindowIsAFrameNamedByItsCaption();
    // Qt Test pairs a slot with its table by the _data suffix, so the two names must change
    // together.
    void namesAndRoles_data();
    void namesAndRoles();
    void nothingUnnamed();
    void pressActionsOpenTheirPages_data();
    void pressActionsOpenTheirPages();
    void toggleReportsItsState();
    void keysKeepTheirNamesAndNeverTakeTheFocus();
    void aboutBox();

private:
    std::unique_ptr<TfrmMain> m_window;
    // Addresses handed to the opener that init() installs, in the order they were asked for.
    QStringList m_opened;
};

void tst_Accessibility::init()
{
    m_opened.clear();
    // The lambda writes to this object's list, which is why cleanup() takes it out again.
    lookup::setOpener([this](const QString &address) { m_opened.append(address); });
    m_window = std::make_unique<TfrmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_Accessibility::cleanup()
{
    // The window goes before the opener, so no window outlives the recording.
    m_window.reset();
    lookup::setOpener({});
}

void tst_Accessibility::mainWindowIsAFrameNamedByItsCaption()
{
    QAccessibleInterface *window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), m_window->windowTitle());
    // The comparison above would also pass with two empty strings; this pins the actual caption.
    QVERIFY(window->text(QAccessible::Name).startsWith(u"Dovuzir gratuit offert par "_s));
}

void tst_Accessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pressable");

    QTest::newRow("text area") << u"Memo1"_s << QAccessible::EditableText << u"Text"_s << false;
    QTest::newRow("panel") << u"Panel5"_s << QAccessible::Pane << u"Translation"_s << false;
    QTest::newRow("keyboard picture") << u"Image1"_s << QAccessible::Graphic << u"Arabic keyboard"_s << false;
    QTest::newRow("heart") << u"Image2"_s << QAccessible::Button << u"Support the maker"_s << true;
    QTest::newRow("question mark") << u"Image6"_s << QAccessible::Button << u"Download page"_s << true;
    QTest::newRow("search column") << u"Image5"_s << QAccessible::Button << u"Google search"_s << true;
    QTest::newRow("toggle") << u"BtnActive"_s << QAccessible::CheckBox << u"Re3vuzi"_s << true;
    // A hidden widget is still found by name and must answer with the same role and name as the
    // visible toggle.
    QTest::newRow("hidden toggle") << u"BtnNotActive"_s << QAccessible::CheckBox << u"Re3vuzi"_s << true;
    // Flags are named by the language of their row, not by the country drawn.
    QTest::newRow("India") << u"SpeedButton11"_s << QAccessible::Button << u"Translate into Hindi"_s << true;
    QTest::newRow("Iran") << u"SpeedButton12"_s << QAccessible::Button << u"Translate into Persian"_s << true;
    QTest::newRow("United Kingdom") << u"SpeedButton97"_s << QAccessible::Button
                                    << u"Translate into English"_s << true;
    QTest::newRow("Bing") << u"SpeedButton46"_s << QAccessible::Button << u"web: Bing"_s << true;
}

void tst_Accessibility::namesAndRoles()
{
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, pressable);

    auto *widget = m_window->findChild<QWidget *>(object);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Checked in both directions: a row with false fails if the widget starts to offer a press.
    QCOMPARE(hasPress(iface), pressable);
}

// Walks the whole tree as a screen reader can: nothing it lands on is without a name.
void tst_Accessibility::nothingUnnamed()
{
    // Names are gathered and reported together at the end, so one run shows every gap rather than
    // the first.
    QStringList unnamed;
    QList<QAccessibleInterface *> todo{accessible(m_window.get())};
    while (!todo.isEmpty()) {
        // Taking from the end makes the list a stack: the walk goes depth first without recursion.
        QAccessibleInterface *iface = todo.takeLast();
        if (iface->text(QAccessible::Name).isEmpty())
            unnamed.append(iface->object()
                               ? iface->object()->objectName() + u'/'
                                     + QString::fromLatin1(iface->object()->metaObject()->className())
                               : u"?"_s);
        for (int i = 0; i < iface->childCount(); ++i)
            todo.append(iface->child(i));
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

void tst_Accessibility::pressActionsOpenTheirPages_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("opened");
    const QString site = QString::fromUtf16(settings::SiteAddress);
    QTest::newRow("heart") << u"Image2"_s << site + u"/soutenir.php"_s;
    QTest::newRow("question mark") << u"Image6"_s << site + u"/telecharger-clavier-kalimora-rozev.php"_s;
    // The query is the letter seen, which the test adds before pressing; it is expected as the
    // bare character, not percent-encoded.
    QTest::newRow("search column") << u"Image5"_s
                                   << u"https://"_s + QString::fromUtf16(settings::HostGoogleSearch)
                                          + u"/search?hl=ar&q=\u0633"_s;
}

void tst_Accessibility::pressActionsOpenTheirPages()
{
    QFETCH(QString, object);
    QFETCH(QString, opened);
    // Gives the search a text to look for. The other two rows expect addresses that don't depend
    // on it.
    m_window->AddLetter(u"\u0633"_s);
    auto *widget = m_window->findChild<QWidget *>(object);
    QVERIFY(widget);
    press(accessible(widget));
    // Comparing the whole list also catches a second address opened by the same press.
    QCOMPARE(m_opened, QStringList{opened});
}

// The mode is shown by two check boxes. At the start BtnActive is checked and BtnNotActive hidden;
// pressing the first turns transliteration off and reveals the second, unchecked; pressing that
// one turns it on again.
void tst_Accessibility::toggleReportsItsState()
{
    // That the change is announced is for the screen reader test to see: offscreen there is
    // no bridge, and without one Qt passes no accessibility event on.
    QAccessibleInterface *on = accessible(m_window->BtnActive);
    QAccessibleInterface *off = accessible(m_window->BtnNotActive);
    QVERIFY(on->state().checkable);
    QVERIFY(on->state().checked);
    QVERIFY(!on->state().invisible);
    QVERIFY(off->state().invisible);
    QVERIFY(!on->text(QAccessible::Name).startsWith(u' '));

    press(on);
    QVERIFY(!m_window->transliterating());
    QVERIFY(!off->state().invisible);
    QVERIFY(!off->state().checked);
    // The focus goes back to the text area, whose description now tells the mode.
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
    QVERIFY(accessible(m_window->Memo1)->text(QAccessible::Description).contains(u"off"_s));

    press(off);
    QVERIFY(m_window->transliterating());
    QVERIFY(on->state().checked);
    QVERIFY(accessible(m_window->Memo1)->text(QAccessible::Description).contains(u"on"_s));
}

void tst_Accessibility::keysKeepTheirNamesAndNeverTakeTheFocus()
{
    auto *seen = m_window->findChild<QAbstractButton *>(u"SpeedButton32"_s);
    QVERIFY(seen);
    QAccessibleInterface *iface = accessible(seen);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), u"seen"_s);
    // A key that could take the focus would pull the caret away from the text being written.
    QVERIFY(!iface->state().focusable);
    press(iface);
    QTRY_COMPARE(m_window->wholeText(), u"\u0633"_s); // the press is animated briefly
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
}

void tst_Accessibility::aboutBox()
{
    // The box is never shown: roles, names and the link's press are all tested on the hidden
    // dialog.
    TAboutBox box;
    QAccessibleInterface *iface = accessible(&box);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), u"About"_s);

    QAccessibleInterface *link = accessible(box.Comments);
    QCOMPARE(link->role(), QAccessible::Link);
    QVERIFY(link->text(QAccessible::Name).startsWith(u"Website : "_s));
    press(link);
    QCOMPARE(m_opened, QStringList{QString::fromUtf16(settings::SiteAddress) + u"/index.php?clavier=arab"_s});

    // The label's text is empty, so its accessible name has to be set separately from it.
    QCOMPARE(box.Copyright->text(), QString());
    QVERIFY(!accessible(box.Copyright)->text(QAccessible::Name).isEmpty());
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *picture : {static_cast<QWidget *>(box.Image1), static_cast<QWidget *>(box.Image2)}) {
        QCOMPARE(accessible(picture)->role(), QAccessible::Graphic);
        QVERIFY(!accessible(picture)->text(QAccessible::Name).isEmpty());
    }
}

// Supplies main() with a QApplication, which the widgets need before they can be built.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
