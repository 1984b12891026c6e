#include "app/tfrmmain.h"

#include "app/application.h"

#include "app/widgets.h"
#include "lookup/actions.h"
#include "lookup/makerpages.h"
#include "lookup/openwebaddress.h"
#include "lookup/targets.h"

#include <QCoreApplication>
#include <QDate>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

QString textTooLong()
{
    return TfrmMain::tr("The text is too long to send to this service. Shorten it and try again.");
}

void openMakerPage(const char16_t *pageTail)
{
    lookup::OpenWebAddress(lookup::makerPageAddress(pageTail));
}

} // namespace

void TfrmMain::createLookups()
{
    // Reads the text at the moment of the click and leaves the area (text, caret, selection) alone.
    const auto bind = [this](auto *sender, auto signal, const char16_t *handler) {
        const lookup::Action *action = lookup::findAction(handler);
        Q_ASSERT(action);
        connect(sender, signal, this, guarded([this, sender, action] {
                    const QString text = lookup::textToSend(
                        *action, [this] { return wholeText(); },
                        [this](compose::LineAction each) { return docline(each); });
                    const QString address = lookup::buildAddress(*action, text);
                    if (!lookup::canOpen(address)) {
                        // The system could not even start it: nothing opens, and the person
                        // learns why by the control they pressed.
                        QToolTip::showText(sender->mapToGlobal(sender->rect().center()), textTooLong(),
                                           sender);
                        return;
                    }
                    lookup::OpenWebAddress(address);
                }));
    };

    for (const lookup::Target &target : lookup::Targets) {
        auto *panel = findChild<Panel *>(QString::fromUtf16(lookup::stripPicture(target.strip).panel));
        Q_ASSERT(panel);
        auto *button = new SpeedButton(panel, QString::fromUtf16(target.name),
                                       {target.left, target.top, target.width, target.height});
        button->raise(); // over the picture it covers
        // What a screen reader says: the service, or for a flag the language it translates into
        // (the flag's country would mislead: the Indian flag translates into Hindi).
        const lookup::Action *action = lookup::findAction(target.handler);
        const QString language = action ? lookup::targetLanguageName(*action) : QString();
        if (language.isEmpty()) {
            button->setAccessibleName(QCoreApplication::translate("lookup", target.what));
        } else {
            //: %1 is the name of a language, as "Hindi".
            button->setAccessibleName(tr("Translate into %1").arg(language));
        }
        bind(button, &SpeedButton::clicked, target.handler);
    }
    // What the buttons leave uncovered reaches the picture's or the panel's own action.
    bind(Image5, &Picture::clicked, u"Image5Click");
    bind(Panel5, &Panel::clicked, u"Panel5Click");

    connect(SpeedButton103, &SpeedButton::clicked, this,
            guarded([] { openMakerPage(lookup::KeyboardPage); }));
    connect(Image2, &Picture::clicked, this, guarded([] { openMakerPage(lookup::SupportPage); }));
    connect(Image6, &Picture::clicked, this, guarded([] { openMakerPage(lookup::DownloadPage); }));
}

void TfrmMain::FormCloseQuery(bool &canClose)
{
    Q_UNUSED(canClose); // the close always goes ahead
    if (lookup::closeVisitDue(QDate::currentDate()))
        openMakerPage(lookup::KeyboardPage);
}
