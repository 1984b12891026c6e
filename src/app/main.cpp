#include "app/application.h"
#include "app/display.h"
#include "app/language.h"
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "settings.h"

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

enum class Option { None, Help, Version };

Option optionAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return Option::Version;
        if (std::strcmp(argv[i], "--help") == 0)
            return Option::Help;
    }
    return Option::None;
}

QString version()
{
    return QString::fromUtf16(settings::Version);
}

QString defaultDictionaryFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::translate("main", "the folder hunspell beside kalimora.exe");
#else
    return u"/usr/share/hunspell"_s;
#endif
}

QString help()
{
    return QCoreApplication::translate(
               "main", "Kalimora arabe %1: write Arabic without an Arabic keyboard layout\n"
                       "Usage: kalimora [--help] [--version]\n\n"
                       "Type Latin letters, or click the on-screen keys, then copy the text\n"
                       "or send it to a search or translation service.\n\n"
                       "  --help     show this help and exit\n"
                       "  --version  show the program's version and exit\n\n"
                       "Environment:\n"
                       "  KALIMORA_DICTIONARY_DIR  folder of the Hunspell dictionary ar.aff and ar.dic\n"
                       "                           that judges Arabic words (default %2)\n")
        .arg(version(), defaultDictionaryFolder());
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char **argv)
{
    // The options and the display check are answered before the toolkit starts, so that they work
    // without a display.
    const Option option = optionAsked(argc, argv);
    if (option == Option::Version) {
        print(stdout, u"Kalimora arabe "_s + version() + u'\n');
        return 0;
    }
    std::vector<DisplayTried> unreachable;
    if (option == Option::None)
        unreachable = unreachableDisplays(argc, argv);
    if (option == Option::Help || !unreachable.empty()) {
        // The catalogs need an application object; a core one asks for no display.
        QCoreApplication core(argc, argv);
        language::install();
        if (option == Option::Help) {
            print(stdout, help());
            return 0;
        }
        print(stderr, u"kalimora: "_s + unreachableDisplayLine(unreachable) + u'\n');
        return 1;
    }

    Application app(argc, argv);
    QCoreApplication::setApplicationName(u"kalimora"_s);
    QCoreApplication::setApplicationVersion(version());
    QGuiApplication::setDesktopFileName(u"org.example.kalimora"_s);
    language::install();

    TfrmMain frmMain;
    // The main window has decoded the icon already; the other windows share that copy.
    QGuiApplication::setWindowIcon(frmMain.windowIcon());
    frmMain.show();
    // Built once the main window is on its way to the screen: nothing in the first frame needs
    // the about box, and it exists before the event loop can deliver a click on About.
    TAboutBox AboutBox(&frmMain);
    frmMain.setAboutBox(&AboutBox);
    return Application::exec();
}
