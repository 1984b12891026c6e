#pragma once

#include <QApplication>

#include <exception>

// The application title: the caption of the error box.
inline constexpr char16_t ApplicationTitle[] = u"Kalimora arabe";

// Shows an error that a handler let out, in an error box captioned with the application title.
void reportError(const QString &message);

// Runs one event handler. An error it throws is shown in the error box and goes no further, so
// it never unwinds through the toolkit's event code, which is not written to be unwound: its
// half-done work (an event being delivered, a button held down) would be left behind. Returns
// whether the handler finished.
template <typename Handler> bool runGuarded(Handler &&handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QCoreApplication::translate("Application", "Unknown error."));
    }
    return false;
}

// The handler wrapped for a signal connection: runGuarded on every call.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)]() { runGuarded(handler); };
}

// The application object. Handlers are guarded where they are connected; an error that
// escapes anyway (from an event override, say) is still caught here, shown, and the event loop
// goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
