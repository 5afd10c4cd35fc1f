/*
 * Writes window properties straight to the X server over Qt's own xcb connection, and adapts
 * window flags for Wayland. Where x11Connection gives null, no property is touched. A write
 * replaces the whole property, so keepOutOfTaskbar first reads the list of states and writes it
 * back with its additions. xcb buffers requests, hence the flush after the last write.
 */
#include "platform/qt/desktop_hints.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace naipera::platform::qt {

namespace {

// xcb allocates its replies with malloc, so they must be released with free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* x11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  // The 0 asks the server to create an atom it does not have yet, so NONE comes back when the
  // request itself fails.
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

Qt::WindowFlags windowFlagsFor(Qt::WindowFlags flags, const QString& platformName) {
  // CustomizeWindowHint without WindowTitleHint is how a caller asks for no title bar; with both
  // flags set, the flags stay as they are.
  const bool titleBarRefused = flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint);
  if (platformName.startsWith(QLatin1String("wayland")) && titleBarRefused) flags |= Qt::FramelessWindowHint;
  return flags;
}

void keepOutOfTaskbar(QWidget& window) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  // winId() creates the native window if there is none yet, so the property can be set before the
  // first show.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
  // Qt keeps the states that are already there when it maps the window.
  std::vector<xcb_atom_t> states;
  const auto cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
  std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(connection, cookie, nullptr));
  // A window without the property answers with format 0 and no type, which leaves the list empty.
  // The value length is in bytes and an atom takes four, so 12 bytes are three states.
  if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    states.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t skip = atom(connection, name);
    // Keeps the list free of duplicates when this is called again before another show.
    if (std::find(states.begin(), states.end(), skip) == states.end()) states.push_back(skip);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

void setExactTitle(QWidget& window, const QString& title) {
  // Qt's title is set first, so that the writes below come after Qt's and are the ones that last.
  window.setWindowTitle(title);
  xcb_connection_t* connection = x11Connection();
  // A window not yet made gets its title when it is shown.
  if (!connection || window.internalWinId() == 0) return;
  // Qt names a window with an empty title after the program; the window's
  // own, empty title is written over it.
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  const QByteArray utf8 = title.toUtf8();
  const auto length = static_cast<std::uint32_t>(utf8.size());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_NAME"),
                      atom(connection, "UTF8_STRING"), 8, length, utf8.constData());
  // WM_NAME with type STRING holds Latin-1, so characters outside it are lost here, while
  // _NET_WM_NAME above carries them in UTF-8.
  const QByteArray latin1 = title.toLatin1();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(latin1.size()), latin1.constData());
  xcb_flush(connection);
}

}  // namespace naipera::platform::qt
