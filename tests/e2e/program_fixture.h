#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "store/data_file.h"
#include "support/temp_folder.h"
#include "window_actions.h"
#include "x_session.h"

namespace varnelle::test {

// Copies the built program into `folder`, so its data file is written beside that copy.
inline std::filesystem::path InstallProgramCopy(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / "varnelle";
  std::filesystem::copy_file(VARNELLE_PROGRAM, copy);
  return copy;
}

// A copy of the built program in a temporary folder, a virtual X server, and the mouse and
// keyboard of a person using the program's window.
class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok()) << "Xvfb did not start";
    program = InstallProgramCopy(dir.path());
  }

  std::filesystem::path DataFile() const { return dir.path() / DataFileName(); }

  // Waits for the program's window and remembers it; empty when it did not appear.
  std::string WaitForWindow() {
    window = display.WaitForWindow(kTitle, 20s);
    EXPECT_FALSE(window.empty()) << "the window did not appear";
    return window;
  }

  void Click(Point at, int button = 1) { actions.Click(at, button); }
  void TypeInto(Point box, const std::string& text) { actions.TypeInto(box, text); }
  void ChooseFromMenu(Point at, const std::string& keys) { actions.ChooseFromMenu(at, keys); }
  bool WaitForWidth(int width, std::chrono::milliseconds limit = 5s) {
    return actions.WaitForWidth(width, limit);
  }
  void ConfirmBox(const std::string& caption) { actions.ConfirmBox(caption); }
  VirtualDisplay::Geometry Geometry() { return display.WindowGeometry(window); }

  TempFolder dir;
  VirtualDisplay display;
  std::filesystem::path program;
  std::string window;
  WindowActions actions{display, window};
};

}  // namespace varnelle::test
