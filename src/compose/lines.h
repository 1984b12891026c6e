#pragma once

#include <QString>
#include <QStringList>

namespace compose {

// True when the text holds nothing but code units up to U+0020 (spaces, line breaks and other
// control characters): such a text has no lines worth sending.
bool isBlank(QStringView text);

// The display lines joined for a web address: "%0A" between lines, nothing around them, the
// lines themselves untouched. Empty when `text` is blank, whatever the lines are.
QString joinDisplayLines(QStringView text, const QStringList &lines);

} // namespace compose
