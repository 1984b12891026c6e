// The on-screen keyboard: one flat button per row of the key table, laid over its cap of Image1.

#include "app/application.h"
#include "app/tfrmmain.h"
#include "app/widgets.h"

#include "keyboard/keys.h"

#include <QCoreApplication>
#include <QTimer>

void TfrmMain::createKeys()
{
    // Where two keys overlap, the one created later lies in front and gets the click, so the
    // keys in front come last. Every key stays under the search column, which is on top.
    for (const bool front : {false, true}) {
        for (const keyboard::Key &key : keyboard::Keys) {
            if (key.inFront != front)
                continue;
            auto *button = new SpeedButton(Panel2, QString::fromUtf16(key.name), key.rect());
            m_keys[std::size_t(&key - keyboard::Keys)] = button;
            button->setAccessibleName(QCoreApplication::translate("keyboard", key.spoken));
            if (Image5)
                button->stackUnder(Image5);
            switch (key.action) {
            case keyboard::Action::Append:
                // Keys bypass the transliteration filter: the unit goes in as it is.
                connect(button, &QAbstractButton::clicked, this,
                        guarded([this, unit = key.unit] { AddLetter(QString(QChar(unit))); }));
                break;
            case keyboard::Action::Copy:
                connect(button, &QAbstractButton::clicked, this, guarded([this] { SpeedButton75Click(); }));
                break;
            case keyboard::Action::Clear:
                connect(button, &QAbstractButton::clicked, this, guarded([this] { SpeedButton30Click(); }));
                break;
            }
        }
    }
}

void TfrmMain::Memo1KeyPress(char16_t taught)
{
    lightKeyOf(taught);
}

// The key lights a moment after the text changes, in the next frame: drawn in the same frame,
// its repaint delayed the letter's (bench/keylatency.sh), and the letter is what the eyes are on.
void TfrmMain::lightKeyOf(char16_t unit)
{
    if (const keyboard::Key *key = keyboard::keyAppending(unit))
        QTimer::singleShot(1, Qt::PreciseTimer, m_keys[std::size_t(key - keyboard::Keys)],
                           &SpeedButton::light);
}
