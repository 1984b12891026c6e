#pragma once

// The maker's web site: the pages that the banner, the heart, the question mark, the close of
// the main window and the about box's link open.

#include <QDate>
#include <QString>
#include <QStringView>

namespace lookup {

// clang-format off
inline constexpr char16_t KeyboardPage[]       = u"/index.php?clavier=kalimora";             // banner, close
inline constexpr char16_t SupportPage[]        = u"/soutenir.php";                           // heart
inline constexpr char16_t DownloadPage[]       = u"/telecharger-clavier-kalimora-rozev.php"; // question mark
inline constexpr char16_t ArabicKeyboardPage[] = u"/index.php?clavier=arab";                 // about box
// clang-format on

// The maker's site address followed by a page tail.
QString makerPageAddress(QStringView pageTail);

// Whether closing the main window visits the keyboard page on this date: after 2015, or failing
// that in any month. Every real date passes.
bool closeVisitDue(QDate today);

} // namespace lookup
