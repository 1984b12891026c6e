#pragma once

class QWidget;

// On Wayland, keeps a shown fixed-size top-level window out of the maximised state; elsewhere it
// does nothing. Safe to call on every showing.
void refuseMaximize(QWidget *widget);
