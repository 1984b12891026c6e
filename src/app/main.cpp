#include "app/application.h"
#include "app/display.h"
#include "app/taboutbox.h"
#include "app/tfrmmain.h"
#include "settings.h"

#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_WIN
#define DefaultDictionaryFolder "the folder hunspell beside kalimora.exe"
#else
#define DefaultDictionaryFolder "/usr/share/hunspell"
#endif

// Answered before the toolkit starts, so that they work without a display.
bool answeredFromCommandLine(int argc, char **argv)
{
    const QByteArray version = QString::fromUtf16(settings::Version).toUtf8();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Kalimora arabe %s\n", version.constData());
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "Kalimora arabe %s\n"
                "Usage: kalimora [--help] [--version]\n\n"
                "Write Arabic without an Arabic keyboard layout: type Latin letters, or click the\n"
                "on-screen keys, then copy the text or send it to a search or translation service.\n\n"
                "  --help     show this help and exit\n"
                "  --version  show the program's version and exit\n\n"
                "Environment:\n"
                "  KALIMORA_DICTIONARY_DIR  folder of the Hunspell dictionary ar.aff and ar.dic\n"
                "                           that judges Arabic words (default " DefaultDictionaryFolder ")\n",
                version.constData());
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (answeredFromCommandLine(argc, argv))
        return 0;
    if (const std::string unreachable = unreachableDisplay(argc, argv); !unreachable.empty()) {
        std::fprintf(stderr, "kalimora: %s\n", unreachable.c_str());
        return 1;
    }

    Application app(argc, argv);
    QCoreApplication::setApplicationName(u"kalimora"_s);
    QCoreApplication::setApplicationVersion(QString::fromUtf16(settings::Version));
    QGuiApplication::setDesktopFileName(u"org.example.kalimora"_s);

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
