/*
 * Delivers events inside runGuarded, whose catch blocks call reportError; the box's nested event
 * loop comes back through notify.
 */
#include "app/application.h"

#include <QMessageBox>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Stays false when delivery throws: the event counts as unhandled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void reportError(const QString &message)
{
    // With no active window, the box has no parent.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf16(ApplicationTitle), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}
