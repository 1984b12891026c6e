#pragma once

class QWidget;
class QWindow;

// On Wayland, keeps a shown fixed-size top-level window out of the maximised state; elsewhere it
// does nothing. Safe to call on every showing.
void refuseMaximize(QWidget *widget);

namespace wayland {

// Watches `window` and takes back every maximised state at once, unless it is watched already;
// true when it started watching. Works on any platform; only on Wayland does it also send the
// compositor the request that takes the state back.
bool installMaximizeRefusal(QWindow *window);
bool hasMaximizeRefusal(const QWindow *window);

} // namespace wayland
