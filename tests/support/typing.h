#pragma once

// Typing for the widget tests, as a person's keyboard delivers it.

#include <QString>
#include <QTest>
#include <QWidget>

namespace support {

// Types a text into the widget one key at a time, as key events carrying their characters; unlike
// QTest::keyClicks it also takes characters beyond Latin-1.
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// An Arabic text as written in the source.
inline QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace support
