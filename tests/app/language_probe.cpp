// Starts the program's windows as main() does, in whatever language the environment gives, and
// prints what a person and a screen reader meet in that language, one "key<TAB>value" line each,
// for tst_language. The desktop's language is read once per process, so each language needs a
// process of its own.
//
// Usage: language_probe          the windows and the menu without a dictionary (the environment
//                                names an empty folder)
//        language_probe --words  the proposals while typing and in the menu, with the dictionary;
//                                exit status 77 when it is not installed

#include "app/application.h"
#include "app/language.h"
#include "app/memo.h"
#include "app/proposallist.h"
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "app/wordproposals.h"
#include "probes.h"
#include "words/speller.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <tuple>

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

// Where the drawing in `row` begins and ends across, its ground being the colour most of the row
// has; {-1, -1} for a blank row.
QPair<int, int> inkSpan(const QImage &picture, const QRect &row)
{
    QHash<QRgb, int> counts;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most)
            std::tie(ground, most) = std::tuple(it.key(), it.value());
    }
    // A line drawn across the whole row, or from its top to its bottom, is a frame's edge, not
    // the row's drawing.
    const auto drawn = [&](int x, int y) { return picture.pixel(x, y) != ground; };
    QList<int> lines;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        int count = 0;
        for (int x = row.left(); x <= row.right(); ++x)
            count += drawn(x, y);
        if (count < row.width())
            lines << y;
    }
    int left = row.right() + 1;
    int right = row.left() - 1;
    for (int x = row.left(); x <= row.right(); ++x) {
        const qsizetype count =
            std::count_if(lines.cbegin(), lines.cend(), [&](int y) { return drawn(x, y); });
        if (count > 0 && count < lines.size()) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (right < left)
        return {-1, -1};
    return {left, right};
}

// How rows of different widths are aligned: "right" when their drawings end at the same place
// and begin at different ones, "left" the other way round, "both" when they begin and end
// together, "ragged" when neither.
QString alignment(const QList<QPair<int, int>> &spans)
{
    const auto same = [&](auto edge) {
        const auto [low, high] = std::minmax_element(spans.cbegin(), spans.cend(),
                                                     [&](auto a, auto b) { return edge(a) < edge(b); });
        return !spans.isEmpty() && edge(*high) - edge(*low) <= 1;
    };
    const bool left = same([](QPair<int, int> span) { return span.first; });
    const bool right = same([](QPair<int, int> span) { return span.second; });
    return left && right ? u"both"_s : right ? u"right"_s : left ? u"left"_s : u"ragged"_s;
}

void sendKey(QWidget *widget, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// The list under a word typed through the filter, then the menu opened on that word: their
// texts, their directions and where their rows are drawn.
int probeWords(TfrmMain &window)
{
    if (!waitFor([&] {
            return window.speller()->state() == words::Speller::State::Ready
                   || window.speller()->state() == words::Speller::State::Unavailable;
        })
        || window.speller()->state() != words::Speller::State::Ready) {
        std::printf("SKIP: no Arabic dictionary could be read (Debian package hunspell-ar)\n");
        return 77;
    }
    Memo *memo = window.Memo1;
    window.activateWindow();
    memo->setFocus();
    // "kitab", which the filter makes a word the dictionary does not know.
    for (const char c : {'k', 'i', 't', 'a', 'b'})
        sendKey(memo, Qt::Key(Qt::Key_A + (c - 'a')), QString(QLatin1Char(c)));
    ProposalList *list = WordProposalsProbe::list(window.proposals());
    if (!waitFor([&] {
            return !WordProposalsProbe::isPending(window.proposals()) && list->isVisible()
                   && !list->rows().isEmpty();
        })) {
        std::fprintf(stderr, "language_probe: no list under the word typed\n");
        return 1;
    }
    print("list direction", direction(list));
    print("list name", accessibleText(list, QAccessible::Name));
    print("list description", accessibleText(list, QAccessible::Description));
    const QImage listPicture = list->grab().toImage();
    QList<QPair<int, int>> rows;
    for (int row = 0; row < list->rows().size(); ++row)
        rows << inkSpan(listPicture, list->rowRect(row));
    print("list rows", alignment(rows));

    // A click inside the word, the only text there is.
    QTextCursor cursor(memo->document());
    cursor.setPosition(2);
    const QPoint at = memo->cursorRect(cursor).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(memo->viewport(), &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || !waitFor([&] {
            return menu->findChild<QAction *>(u"proposal0"_s)
                   && !menu->findChild<QAction *>(u"waitingForProposals"_s);
        })) {
        std::fprintf(stderr, "language_probe: the menu on the word showed no proposals\n");
        return 1;
    }
    print("menu direction", direction(menu));
    const QImage menuPicture = menu->grab().toImage();
    QList<QPair<int, int>> proposals;
    for (int i = 0; QAction *action = menu->findChild<QAction *>(u"proposal%1"_s.arg(i)); ++i)
        proposals << inkSpan(menuPicture, menu->actionGeometry(action));
    print("menu proposals", alignment(proposals));
    // Our switches, whose texts are of the menu's language.
    QList<QPair<int, int>> switches;
    for (const char *name : {"spellMarks", "proposalsWhileTyping", "replaceOnSpace"}) {
        QAction *action = menu->findChild<QAction *>(QString::fromLatin1(name));
        print(name, action ? action->text() : u"(none)"_s);
        if (action)
            switches << inkSpan(menuPicture, menu->actionGeometry(action));
    }
    print("menu switches", alignment(switches));
    menu->close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    const bool probingWords = argc > 1 && std::string_view(argv[1]) == "--words";
    print("language", language::install());

    TfrmMain window;
    window.show();
    TAboutBox aboutBox(&window);
    window.setAboutBox(&aboutBox);
    if (probingWords)
        return probeWords(window);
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
