#pragma once

#include <QSize>

class QWidget;

// How a window whose controls are laid out in fixed pixels takes its size.
enum class LayoutSizing {
    // The window is its layout's size, and cannot be resized or maximised.
    Fixed,
    // The window is at least its layout's size, and takes whatever larger size the compositor
    // gives it; the layout keeps its size and stands centred in it.
    FollowsCompositor,
};

// FollowsCompositor on Wayland, Fixed on every other platform (X11, Windows).
LayoutSizing platformLayoutSizing();

// Gives `window`, whose child widgets are laid out in fixed pixels over `layout`, its size, and
// from then on keeps the layout centred in the window whenever the window is larger. Call once,
// from the window's constructor, before its children are placed.
void setLayoutSize(QWidget *window, QSize layout, LayoutSizing sizing = platformLayoutSizing());
