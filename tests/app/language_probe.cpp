// Starts the program's windows as main() does, in whatever language the environment gives, and
// prints what a person and a screen reader meet in that language, one "key<TAB>value" line each,
// for tst_language. The desktop's language is read once per process, so each language needs a
// process of its own.

#include "app/application.h"
#include "app/language.h"
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "words/speller.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void print(const char *key, const QString &value)
{
    std::printf("%s\t%s\n", key, value.toUtf8().constData());
}

QString direction(const QWidget *widget)
{
    return widget->layoutDirection() == Qt::RightToLeft ? u"rtl"_s : u"ltr"_s;
}

QString accessibleText(QObject *object, QAccessible::Text text)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : u"(no interface)"_s;
}

// Waits on the state itself, the events flowing meanwhile.
template <typename Condition> bool waitFor(Condition condition)
{
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    print("language", language::install());

    TfrmMain window;
    window.show();
    TAboutBox aboutBox(&window);
    window.setAboutBox(&aboutBox);
    // The environment names a folder without a dictionary: the menu then holds the line that
    // says so, once the speller has looked.
    if (!waitFor([&] { return window.speller()->state() == words::Speller::State::Unavailable; })) {
        std::fprintf(stderr, "language_probe: the speller never found its folder empty\n");
        return 1;
    }

    const QPoint at = window.Memo1->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.Memo1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(window.Memo1->viewport(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        std::fprintf(stderr, "language_probe: the text area showed no menu\n");
        return 1;
    }
    // As a screen reader reads them: without the "&" of the access key, and without the key
    // sequence that follows the text after a tab.
    QStringList items;
    QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; i < menu->actions().size(); ++i) {
        if (!menu->actions().at(i)->isSeparator())
            items << menuInterface->child(i)->text(QAccessible::Name).section(u'\t', 0, 0);
    }
    print("menu items", items.join(u'|'));
    if (QAction *none = menu->findChild<QAction *>(u"noDictionary"_s))
        print("no dictionary", none->text());
    print("menu direction", direction(menu));
    menu->close();

    print("window direction", direction(&window));
    print("about box direction", direction(&aboutBox));
    print("text area", accessibleText(window.Memo1, QAccessible::Name));
    print("toggle", accessibleText(window.BtnActive, QAccessible::Name));
    print("flag", accessibleText(window.findChild<QWidget *>(u"SpeedButton11"_s), QAccessible::Name));
    print("key", accessibleText(window.findChild<QWidget *>(u"SpeedButton32"_s), QAccessible::Name));
    print("link", accessibleText(aboutBox.Comments, QAccessible::Name));
    print("link description", accessibleText(aboutBox.Comments, QAccessible::Description));
    return 0;
}
