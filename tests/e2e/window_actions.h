#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "version.h"
#include "x_session.h"

namespace varnelle::test {

using namespace std::chrono_literals;

// The window's title, from the project version.
inline const std::string kTitle = "Varnelle v" VARNELLE_VERSION;

// Centres of the controls in the window's client area; the panel shown sits at (5, 0).
struct Point {
  int x, y;
};
constexpr Point kNewPasswordBox{5 + 16 + 88, 24 + 12};
constexpr Point kConfirmNewPassword{5 + 32 + 72, 56 + 12};
constexpr Point kPasswordBox{5 + 16 + 100, 24 + 12};
constexpr Point kLoginButton{5 + 16 + 100, 56 + 12};
constexpr Point kLogoutButton{5 + 16 + 36, 264 + 12};
constexpr Point kFirstLine{5 + 16 + 150, 24 + 9};
constexpr Point kListBelowLines{5 + 16 + 150, 24 + 120};
constexpr Point kPlatformBox{5 + 40 + 36, 24 + 8};
constexpr Point kAccountBox{5 + 152 + 36, 24 + 8};
constexpr Point kEntryPasswordBox{5 + 264 + 36, 24 + 8};
constexpr Point kNoteBox{5 + 40 + 148, 48 + 44};
constexpr Point kConfirmButton{5 + 248 + 44, 144 + 12};

// Client-area widths of the panels: the window takes one as each panel shows.
constexpr int kLoginWidth = 247;
constexpr int kDataWidth = 455;
constexpr int kEditorWidth = 367;

// The mouse and keyboard of a person using one of the program's windows.
class WindowActions {
 public:
  WindowActions(const VirtualDisplay& display, const std::string& window)
      : display_(display), window_(window) {}

  void Click(Point at, int button = 1) const { display_.Click(window_, at.x, at.y, button); }

  // Clicks a box and types into it, replacing what it held.
  void TypeInto(Point box, const std::string& text) const {
    Click(box);
    display_.Key(window_, "ctrl+a BackSpace");
    if (!text.empty()) display_.Type(window_, text);
  }

  // Puts `text` on the X clipboard and pastes it into a box, replacing what it held: xdotool
  // types Chinese wrongly into Wine's windows; a paste goes through as it would for a person.
  // Wine learns of a new clipboard owner a moment after it changes, so a paste may still bring
  // the text before: the box is copied back over a placeholder, and the paste tried again until
  // the box holds `text`.
  [[nodiscard]] bool PasteInto(Point box, const std::string& text) const {
    for (int attempt = 1; attempt <= 5; ++attempt) {
      display_.Run("printf '%s' '" + text + "' | xclip -selection clipboard -i >/dev/null");
      std::this_thread::sleep_for(attempt * 200ms);
      Click(box);
      display_.Key(window_, "ctrl+a BackSpace ctrl+v");
      std::this_thread::sleep_for(300ms);
      display_.Run("printf '-' | xclip -selection clipboard -i >/dev/null");
      std::this_thread::sleep_for(attempt * 200ms);
      display_.Key(window_, "ctrl+a ctrl+c");
      const bool pasted = WaitForClipboard(text, 2s);
      display_.Key(window_, "End");
      if (pasted) return true;
    }
    return false;
  }

  // Waits until the X clipboard holds `text`; false if it has not within `limit`.
  [[nodiscard]] bool WaitForClipboard(const std::string& text,
                                      std::chrono::milliseconds limit = 10s) const {
    return PollClipboard([&text](const std::string& now) { return now == text; }, limit) == text;
  }

  // Waits until the X clipboard holds something else than `before`; what it holds then (still
  // `before` if nothing came within `limit`).
  std::string WaitForClipboardOtherThan(const std::string& before,
                                        std::chrono::milliseconds limit = 5s) const {
    return PollClipboard([&before](const std::string& now) { return now != before; }, limit);
  }

  // Opens the context menu with the right button and walks it with the keyboard: the keys
  // after the menu has opened, for example "Down Down Return" for the second item.
  void ChooseFromMenu(Point at, const std::string& keys) const {
    Click(at, 3);
    std::this_thread::sleep_for(300ms);
    display_.Run("xdotool key --delay 80 " + keys);
  }

  // Waits until the window has taken a panel's width; false if it has not within `limit`.
  bool WaitForWidth(int width, std::chrono::milliseconds limit = 5s) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (display_.WindowGeometry(window_).width != width) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }

  // Whether a window with the program's title is shown (mapped, so not minimised).
  bool ProgramWindowShown() const {
    return !display_.Run("xdotool search --onlyvisible --name '^" + kTitle + "$'").empty();
  }

  // Minimises the window through the window manager; false if it still shows after a few tries
  // (a window the manager has only just taken may miss the first request).
  [[nodiscard]] bool Minimise() const {
    for (int attempt = 0; attempt < 20; ++attempt) {
      display_.Run("xdotool windowminimize " + window_);
      std::this_thread::sleep_for(250ms);
      if (!ProgramWindowShown()) return true;
    }
    return false;
  }

  // Answers a confirmation box with OK, its default button.
  void ConfirmBox(const std::string& caption) const {
    const std::string box = display_.WaitForWindow(caption, 10s);
    ASSERT_FALSE(box.empty()) << "no confirmation box " << caption;
    display_.Key(box, "Return");
  }

 private:
  // Reads the X clipboard until `done` says so or `limit` passes; the last text read.
  template <typename Done>
  std::string PollClipboard(Done done, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string now = display_.Run("xclip -o -selection clipboard");
    while (!done(now) && std::chrono::steady_clock::now() <= deadline) {
      std::this_thread::sleep_for(100ms);
      now = display_.Run("xclip -o -selection clipboard");
    }
    return now;
  }

  const VirtualDisplay& display_;
  const std::string& window_;
};

}  // namespace varnelle::test
