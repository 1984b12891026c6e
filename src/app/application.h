#pragma once

#include <QApplication>

#include <functional>

// The application title: the caption of the error box.
inline constexpr char16_t ApplicationTitle[] = u"Kalimora arabe";

// The application object. An error that escapes an event handler is caught here and shown in an
// error box captioned with the application title; the event loop then goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void reportError(const QString &message);
};
