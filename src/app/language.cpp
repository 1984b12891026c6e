#include "app/language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Qt reads the direction of a language from this text of its own context; our catalogs say it
// too, so that Arabic is laid out right to left even where Qt's catalogs are not installed.
const char *const LayoutDirectionKey = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

} // namespace

namespace language {

QString install()
{
    QCoreApplication *app = QCoreApplication::instance();
    Q_ASSERT(app);
    // Children of the application: they live exactly as long as it asks them for texts.
    auto *ours = new QTranslator(app);
    // Tries each of the desktop's languages in its order of preference, each with its region and
    // then without ("fr_CA", then "fr"). The English catalog ends the search as any other does,
    // so that "en:fr" means English.
    if (!ours->load(QLocale::system(), u"kalimora"_s, u"_"_s, u":/i18n"_s)) {
        delete ours;
        return u"en"_s;
    }
    const QString code = ours->language();
    auto *qt = new QTranslator(app);
    // Installed first, so that ours, asked first, wins should both translate the same text.
    // Qt's catalogs lie in Qt's folder on Linux (Debian's qt6-translations-l10n) and in the folder
    // "translations" beside the program on Windows; without them Qt's texts stay English.
    if (qt->load(u"qtbase_"_s + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(ours);
    if (qobject_cast<QGuiApplication *>(app))
        QGuiApplication::setLayoutDirection(direction());
    return code;
}

Qt::LayoutDirection direction()
{
    return QCoreApplication::translate("QGuiApplication", LayoutDirectionKey) == u"RTL"_s ? Qt::RightToLeft
                                                                                          : Qt::LeftToRight;
}

} // namespace language
