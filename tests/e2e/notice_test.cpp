// The notice at the pointer, on the real program under a compositing manager. Plain Xvfb draws
// every window opaque whatever its opacity, so only with a compositor does the screen show
// whether a fading notice is really seen.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "program_fixture.h"

namespace varnelle::test {
namespace {

// _NET_WM_WINDOW_OPACITY of a notice at rest: 90 % of fully opaque (0xFFFFFFFF).
constexpr std::uint64_t kRestingOpacity = 3865470566;

bool AtRest(std::uint64_t opacity) {
  const std::uint64_t off =
      opacity > kRestingOpacity ? opacity - kRestingOpacity : kRestingOpacity - opacity;
  return off <= 0xFFFFFFFFu / 200;
}

// xcompmgr on the test's display, from construction to destruction.
class Compositor {
 public:
  explicit Compositor(const VirtualDisplay& display) {
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execlp("xcompmgr", "xcompmgr", "-d", display.name().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Compositor() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  bool Running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
  }

 private:
  pid_t pid_ = -1;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The notice's body is #FFFFE1; at rest a tenth of what lies below shows through.
bool LightYellow(const Rgb& c) {
  return c.r >= 0xE0 && c.g >= 0xE0 && c.b >= 0xB0 && c.b <= c.r - 0x10 && c.b <= c.g - 0x10;
}

class NoticeTest : public ProgramFixture {
 protected:
  void SetUp() override {
    if (std::system("command -v xcompmgr >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xcompmgr is not installed";
    }
    ProgramFixture::SetUp();
    if (HasFatalFailure()) return;
    compositor = std::make_unique<Compositor>(display);
    // A book with a password: the program opens on the login panel.
    AppSettings settings;
    settings.login_password = "pw";
    WriteBytes(DataFile(), RenderDataFile(settings, RecordTable{}));
  }

  // The window's _NET_WM_WINDOW_OPACITY; nothing while it has none.
  std::optional<std::uint64_t> Opacity(const std::string& id) const {
    const std::string line = display.Run("xprop -id " + id + " _NET_WM_WINDOW_OPACITY");
    const auto equals = line.find(" = ");
    if (equals == std::string::npos) return std::nullopt;
    return std::strtoull(line.c_str() + equals + 3, nullptr, 10);
  }

  // The colour the screen shows at (x, y), compositor's work included.
  std::optional<Rgb> ScreenPixel(int x, int y) const {
    const std::string shot = (dir.path() / "screen.png").string();
    display.Run("import -window root '" + shot + "'");
    // "0,0: (65535,65535,57825)  #FFFFE1  srgb(255,255,225)"
    const std::string text = display.Run("convert '" + shot + "' -crop 1x1+" + std::to_string(x) +
                                         "+" + std::to_string(y) + " txt:-");
    const auto pixel = text.find("0,0:");
    const auto hash = text.find('#', pixel == std::string::npos ? text.size() : pixel);
    if (hash == std::string::npos || hash + 7 > text.size()) return std::nullopt;
    const auto channel = [&](std::size_t at) {
      return static_cast<int>(std::strtol(text.substr(hash + at, 2).c_str(), nullptr, 16));
    };
    return Rgb{channel(1), channel(3), channel(5)};
  }

  // Starts the program and asks for "密码错误!" `times` times in quick succession; the notice
  // window, or empty.
  std::string WrongPassword(int times) {
    if (WaitForWindow().empty()) return {};
    EXPECT_TRUE(compositor->Running()) << "xcompmgr did not keep running";
    TypeInto(kPasswordBox, "wrong");
    for (int i = 0; i < times; ++i) Click(kLoginButton);  // the box is emptied: wrong again
    return display.WaitForWindow("提示", 5s);
  }

  std::unique_ptr<Compositor> compositor;
};

TEST_F(NoticeTest, WrongPasswordNoticeIsSeenAtRestUnderACompositor) {
  ProgramRun run(program, display);
  const std::string notice = WrongPassword(1);
  ASSERT_FALSE(notice.empty()) << "no notice window";

  // Once the property reaches its resting value, the compositor must draw the body on screen.
  std::optional<std::uint64_t> last;
  bool rested = false;
  std::optional<Rgb> seen;
  const auto deadline = std::chrono::steady_clock::now() + 4s;
  while (std::chrono::steady_clock::now() < deadline) {
    last = Opacity(notice);
    if (last && AtRest(*last)) {
      rested = true;
      const auto at = display.WindowGeometry(notice);
      seen = ScreenPixel(at.x + 3, at.y + at.height / 2);  // inside the border, left of the text
      if (seen && LightYellow(*seen)) break;
    } else if (rested) {
      break;  // fading out
    }
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(rested) << "_NET_WM_WINDOW_OPACITY never reached the resting value; last "
                      << (last ? std::to_string(*last) : "none");
  ASSERT_TRUE(seen.has_value()) << "no screenshot";
  EXPECT_TRUE(LightYellow(*seen)) << "screen shows rgb(" << seen->r << "," << seen->g << ","
                                  << seen->b << ") where the notice is";

  display.Key(window, "Escape");
  EXPECT_EQ(run.WaitForExit(20s), 0);
}

TEST_F(NoticeTest, TwoNoticesInARowAreEachSeenAtRestForAboutASecond) {
  ProgramRun run(program, display);
  const std::string notice = WrongPassword(2);
  ASSERT_FALSE(notice.empty()) << "no notice window";

  // Both notices use the same window: its opacity rests twice, with a fade between.
  std::vector<std::chrono::milliseconds> rests;
  std::optional<std::chrono::steady_clock::time_point> rest_from;
  std::chrono::steady_clock::time_point rest_to;
  const auto deadline = std::chrono::steady_clock::now() + 8s;
  while (std::chrono::steady_clock::now() < deadline && rests.size() < 2) {
    const std::optional<std::uint64_t> opacity = Opacity(notice);
    const auto now = std::chrono::steady_clock::now();
    if (opacity && AtRest(*opacity)) {
      if (!rest_from) rest_from = now;
      rest_to = now;
    } else if (rest_from) {
      rests.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(rest_to - *rest_from));
      rest_from.reset();
    }
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(rests.size(), 2u) << "the notices did not rest one after the other";
  for (const auto rest : rests) EXPECT_GE(rest, 700ms) << "a notice's rest was cut short";
}

}  // namespace
}  // namespace varnelle::test
