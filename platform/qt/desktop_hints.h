#pragma once
// What a desktop reads about a window beyond Qt's public calls: whether it
// has an entry of its own in the taskbar and window list, and its title
// exactly as given. On X11 these are the window's _NET_WM_STATE and
// _NET_WM_NAME properties; elsewhere the transient parent that Qt passes on
// (xdg_toplevel's parent on Wayland) keeps a secondary window with its owner.

#include <QString>
#include <QWidget>

namespace naipera::platform::qt {

// Leaves the window out of the taskbar and the pager. Call it before every
// show: a window manager drops the state of a window that is withdrawn.
void keepOutOfTaskbar(QWidget& window);

// The window flags to ask of the window system that Qt runs on
// (QGuiApplication::platformName()). On X11 a window with a border but no
// title bar gets just that; Wayland has no such frame: the decorations that
// Qt draws itself there always have a title bar with minimise, maximise and
// close, so such a window goes without decorations.
Qt::WindowFlags windowFlagsFor(Qt::WindowFlags flags, const QString& platformName);

// Gives the window's native title exactly this text, an empty one included,
// with nothing added by Qt. Call it again once the window is shown.
void setExactTitle(QWidget& window, const QString& title);

}  // namespace naipera::platform::qt
