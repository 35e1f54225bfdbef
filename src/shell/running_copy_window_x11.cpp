// X11: the window manager lists the windows it manages (_NET_CLIENT_LIST); the one with the
// title, of another process, is activated through it (_NET_ACTIVE_WINDOW), which also shows a
// minimised window again. Without X11 (Wayland, offscreen) or a window manager, nothing moves.
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "shell/running_copy_window.h"

namespace varnelle {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }  // NOLINT(*-no-malloc): xcb's own
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* x, std::string_view name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The value of a window's property, at most `words` 32-bit units; empty when it has none.
std::string Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                     std::uint32_t words) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, words), nullptr));
  if (!reply) return {};
  const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return {value, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

}  // namespace

void BringRunningCopyForward(const QString& title) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* x = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t name = Atom(x, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(x, "UTF8_STRING");
  const xcb_atom_t pid = Atom(x, "_NET_WM_PID");
  const xcb_atom_t activate = Atom(x, "_NET_ACTIVE_WINDOW");
  const std::string clients = Property(x, root, Atom(x, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096);
  const std::string wanted = title.toUtf8().toStdString();
  const std::uint32_t self = static_cast<std::uint32_t>(::getpid());

  for (std::size_t at = 0; at + sizeof(xcb_window_t) <= clients.size();
       at += sizeof(xcb_window_t)) {
    xcb_window_t window = 0;
    std::memcpy(&window, clients.data() + at, sizeof window);
    if (Property(x, window, name, utf8, 256) != wanted) continue;
    const std::string owner = Property(x, window, pid, XCB_ATOM_CARDINAL, 1);
    std::uint32_t owner_pid = 0;
    if (owner.size() == sizeof owner_pid) std::memcpy(&owner_pid, owner.data(), sizeof owner_pid);
    if (owner_pid == self) continue;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = activate;
    // Source 2, as a pager or task bar asks: the user has just asked for this window by starting
    // the program, so the window manager's focus-stealing guard must not hold it back.
    request.data.data32[0] = 2;
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x);
    return;
  }
}

}  // namespace varnelle
