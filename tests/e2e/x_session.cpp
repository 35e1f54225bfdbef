/*
 * Starts and stops the X processes the end-to-end tests need, and drives windows through
 * command-line X clients. Spawn forks a child that may drop root, adds environment assignments and
 * runs a command; Stop ends a child with SIGTERM, then SIGKILL. VirtualDisplay, WindowManager and
 * ProgramRun each own one pid from Spawn and Stop it in their destructor. VirtualDisplay finds a
 * free display number and starts Xvfb, and every other call goes through its Run, which points a
 * shell command at that display and collects what it prints. WindowManager and ProgramRun pass the
 * display's name as DISPLAY, so they need a VirtualDisplay that is ok.
 */
#include "x_session.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace varnelle::test {

namespace {

using namespace std::chrono_literals;

// The parent gets the child's pid back, or -1 when fork fails. The child never returns: it exits
// with 126 when dropping privileges fails and with 127 when execvp fails, and WaitForExit reports
// these statuses.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
            bool unprivileged = false) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Supplementary groups and the group id are dropped first, while the process is still root;
  // after setuid it could no longer change them.
  if (unprivileged && geteuid() == 0) {
    constexpr gid_t kNobodyGroup = 65534;
    constexpr uid_t kNobodyUser = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobodyUser) != 0) {
      _exit(126);
    }
  }
  for (const std::string& assignment : extra_env) putenv(const_cast<char*>(assignment.c_str()));
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // execvp looks argv[0] up on PATH, so bare names such as "Xvfb" and "openbox" work.
  execvp(args[0], args.data());
  _exit(127);
}

// A pid of 0 or below means never started or already reaped by WaitForExit. Otherwise the process
// gets about one second (50 polls of 20 ms) to end on SIGTERM before SIGKILL, and it is always
// reaped so no zombie is left.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // The first number tried depends on the test's pid, so test processes running side by side tend
  // to try different numbers: pid 1234 gives 1234 % 50 = 34 and starts at :124. A number with a
  // lock file or socket is skipped.
  for (int number = 90 + static_cast<int>(getpid() % 50); number < 400; ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (std::filesystem::exists(lock) || std::filesystem::exists(socket)) continue;
    name_ = ":" + std::to_string(number);
    pid_ =
        Spawn({"Xvfb", name_, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, {});
    // Waits up to 5 s (250 polls of 20 ms) for the socket. If Xvfb exits first, another server
    // took the number, and the loop goes on to the next one. If no number works, pid_ stays -1 and
    // ok() is false.
    for (int i = 0; i < 250 && !std::filesystem::exists(socket); ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // lost the race for this number
      std::this_thread::sleep_for(20ms);
    }
    if (std::filesystem::exists(socket)) return;
    Stop(pid_);
    pid_ = -1;
  }
}

VirtualDisplay::~VirtualDisplay() {
  Stop(pid_);
}

std::string VirtualDisplay::Run(const std::string& command) const {
  // Exported, so that every command of a pipeline reaches this display.
  const std::string full = "export DISPLAY=" + name_ + "; " + command + " 2>/dev/null";
  // Anything written to stderr is discarded, and a failed popen returns an empty string, just as a
  // command that prints nothing does.
  std::string output;
  if (FILE* pipe = popen(full.c_str(), "r")) {
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
      output += buffer.data();
    }
    pclose(pipe);
  }
  return output;
}

std::string VirtualDisplay::WaitForWindow(const std::string& title,
                                          std::chrono::seconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    // Only the first id printed is used. The ^ and $ anchors mean a window whose title merely
    // contains `title` does not match.
    std::istringstream ids(Run("xdotool search --onlyvisible --name '^" + title + "$'"));
    std::string id;
    if (ids >> id) return id;
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

VirtualDisplay::Geometry VirtualDisplay::WindowGeometry(const std::string& id) const {
  // Reads the KEY=value lines of --shell output. Lines without '=' and other keys are skipped, and
  // fields the output lacks stay 0, so a window that is gone gives all zeros.
  std::istringstream lines(Run("xdotool getwindowgeometry --shell " + id));
  Geometry geometry;
  std::string line;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") geometry.x = value;
    if (key == "Y") geometry.y = value;
    if (key == "WIDTH") geometry.width = value;
    if (key == "HEIGHT") geometry.height = value;
  }
  return geometry;
}

void VirtualDisplay::Key(const std::string& window, const std::string& keys) const {
  // windowfocus --sync waits until the window has focus, and the keys follow 30 ms apart.
  Run("xdotool windowfocus --sync " + window + " key --delay 30 " + keys);
}

void VirtualDisplay::Type(const std::string& window, const std::string& text) const {
  Run("xdotool windowfocus --sync " + window + " type --delay 30 '" + text + "'");
}

void VirtualDisplay::Click(const std::string& window, int x, int y, int button) const {
  // Relative to the window itself: under a window manager the reported position is not the
  // client area's. No --sync on the move: it waits for motion, and a pointer already there
  // never moves.
  Run("xdotool windowfocus --sync " + window + " mousemove --window " + window + " " +
      std::to_string(x) + " " + std::to_string(y) + " sleep 0.05 click " + std::to_string(button));
  // Gives the program time to handle the click before the next command.
  std::this_thread::sleep_for(100ms);
}

void VirtualDisplay::Screenshot(const std::string& window, const std::string& name, int grow_right,
                                int grow_down) const {
  const char* folder = std::getenv("VARNELLE_SCREENSHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  std::this_thread::sleep_for(300ms);  // let the last paint land
  Geometry at = WindowGeometry(window);
  // Under a window manager xdotool's position is off by the frame; xwininfo's is the screen's.
  std::istringstream info(Run("xwininfo -id " + window));
  std::string line;
  while (std::getline(info, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (line.find("Absolute upper-left X") != std::string::npos)
      at.x = std::atoi(line.c_str() + colon + 1);
    if (line.find("Absolute upper-left Y") != std::string::npos)
      at.y = std::atoi(line.c_str() + colon + 1);
  }
  // For example, a 247x123 window at (100, 50) with grow_right 60 gives the crop "307x123+100+50".
  const std::string crop = std::to_string(at.width + grow_right) + "x" +
                           std::to_string(at.height + grow_down) + "+" + std::to_string(at.x) +
                           "+" + std::to_string(at.y);
  Run("import -window root -crop " + crop + " +repage '" + std::string(folder) + "/" + name +
      ".png'");
}

WindowManager::WindowManager(const VirtualDisplay& display) {
  // Only this path is checked. Without it, pid_ stays -1 and running_ stays false, so ok() is
  // false and the destructor's Stop does nothing.
  if (::access("/usr/bin/openbox", X_OK) != 0) return;
  pid_ = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display.name()});
  // Running once it owns the root window's check property.
  for (int i = 0; i < 100 && !running_; ++i) {
    // Polls up to 100 times at 50 ms, which is about 5 s.
    running_ =
        display.Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    if (!running_) std::this_thread::sleep_for(50ms);
  }
}

WindowManager::~WindowManager() {
  Stop(pid_);
}

ProgramRun::ProgramRun(const std::filesystem::path& program, const VirtualDisplay& display,
                       bool unprivileged) {
  // Started from another working folder: the data file must still be found beside the program.
  pid_ = Spawn({program.string()},
               {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb", "HOME=/tmp"}, unprivileged);
}

ProgramRun::ProgramRun(const std::vector<std::string>& command,
                       const std::vector<std::string>& environment, const VirtualDisplay& display) {
  // DISPLAY is added after the caller's assignments. Since putenv applies them in order, it
  // overrides any DISPLAY in `environment`.
  std::vector<std::string> full = environment;
  full.push_back("DISPLAY=" + display.name());
  pid_ = Spawn(command, full);
}

ProgramRun::~ProgramRun() {
  Stop(pid_);
}

std::optional<int> ProgramRun::WaitForExit(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // A process ended by a signal is reported as 128 plus the signal number, as shells do:
      // SIGKILL (9) gives 137. pid_ is cleared so the destructor does not signal a reaped pid.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(50ms);
  }
  // On time-out the process is left running, and the destructor stops it.
  return std::nullopt;
}

}  // namespace varnelle::test
