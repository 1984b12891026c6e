#pragma once

class QWidget;
class QWindow;

// On Wayland, keeps a shown fixed-size top-level window out of the maximised state; elsewhere it
// does nothing. Safe to call on every showing.
void refuseMaximize(QWidget *widget);

namespace wayland {

// Watches `window` and takes back every maximised state at once, unless it is watched already;
// true when it started watching. Works on any platform; only on Wayland does the compositor
// hear nothing of the maximise request (or, where requests cannot be held back, its take-back).
bool installMaximizeRefusal(QWindow *window);
bool hasMaximizeRefusal(const QWindow *window);

// Where the program holds requests back before they leave (x86-64 Linux, with the toolkit it
// was written for): xdg_toplevel.set_maximized never leaves for a toplevel that `refuses` names.
// By default that is the toplevel of every shown window with a refusal; tests name their own.
// Returns the question asked until then.
using ToplevelQuestion = bool (*)(void *toplevel);
bool holdsRequestsBack();
ToplevelQuestion setMaximizeRefusedFor(ToplevelQuestion refuses);

} // namespace wayland
