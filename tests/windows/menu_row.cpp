// Draws one row of a context menu as Qt draws it on this desktop: a menu of one checkable item
// with the given text, in the application's style and menu font, grabbed to a PNG file. The
// French menu test under Wine, which has no accessibility interface to read the program's menu
// with, looks for this row, pixel for pixel, in its photograph of the program's menu: found, the
// program's menu shows the text as written here.
// Prints the row's place in the menu, "left top width height", so that the test knows at which
// distance from the menu's left edge to look.
// Usage: e2e_menu_row.exe <out.png> checked|unchecked <text>
// Exit status: 0 drawn, 1 wrong arguments or not saved.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // On Windows the arguments come from the wide command line: the text keeps its accents.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4
        || (arguments[2] != QLatin1String("checked") && arguments[2] != QLatin1String("unchecked"))) {
        std::fprintf(stderr, "usage: e2e_menu_row <out.png> checked|unchecked <text>\n");
        return 1;
    }
    QMenu menu;
    QAction *item = menu.addAction(arguments[3]);
    item->setCheckable(true);
    item->setChecked(arguments[2] == QLatin1String("checked"));
    menu.ensurePolished();
    menu.adjustSize();
    const QRect row = menu.actionGeometry(item);
    if (!menu.grab(row).save(arguments[1], "PNG")) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(arguments[1]));
        return 1;
    }
    std::printf("%d %d %d %d\n", row.left(), row.top(), row.width(), row.height());
    return 0;
}
