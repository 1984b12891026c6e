#pragma once

// The desktop's language: the texts we added, and Qt's own texts (the text area's menu, the
// buttons of Qt's dialogs), follow it. The window's own texts (captions, key caps, hints,
// addresses) never go through a catalog and read the same in every language.

#include <QString>

namespace language {

// Installs in the running application the catalog of the first of the desktop's languages
// (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as usual) that the
// program has one for, and Qt's own catalog for that same language, so the two never mix
// languages; with none, everything stays English. Sets the application's layout direction to
// the language's. Returns the language's code ("fr"), "en" for the fallback. Nothing is stored.
QString install();

// The direction the installed language is written in: right to left for Arabic.
Qt::LayoutDirection direction();

} // namespace language
