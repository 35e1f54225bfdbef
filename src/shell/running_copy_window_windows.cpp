// Windows: the visible top-level window with the title, of another process, is shown again if
// minimised and brought to the front. The copy that asks was just started by the user, so
// Windows lets it hand the foreground on.
#include <windows.h>

#include <string>
#include <string_view>

#include "shell/running_copy_window.h"

namespace varnelle {
namespace {

struct Search {
  std::wstring title;
  DWORD self = 0;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search.self || IsWindowVisible(window) == FALSE) return TRUE;
  wchar_t text[256] = {};
  const int length = GetWindowTextW(window, text, 256);
  if (std::wstring_view(text, length > 0 ? static_cast<std::size_t>(length) : 0) != search.title) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

}  // namespace

void BringRunningCopyForward(const QString& title) {
  Search search{title.toStdWString(), GetCurrentProcessId()};
  EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return;
  if (IsIconic(search.found) != FALSE) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
}

}  // namespace varnelle
