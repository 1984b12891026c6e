#include "app/application.h"

#include <QMessageBox>

#include <exception>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Erreur inconnue."));
    }
    return false;
}

void Application::reportError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf16(ApplicationTitle), message, QMessageBox::Ok,
                    activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}
