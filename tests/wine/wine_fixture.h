#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/account_record.h"
#include "store/data_file.h"
#include "support/process_run.h"
#include "support/temp_folder.h"
#include "texts/text_codec.h"
#include "x_session.h"

namespace varnelle::test {

using namespace std::chrono_literals;

// What test.sh hands over: the unpacked Windows programs and the script that runs a program
// under the user's Wine prefix.
inline std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}
inline std::filesystem::path WindowsPrograms() {
  return FromEnvironment("VARNELLE_WINDOWS_PROGRAMS");
}
inline std::string WineRun() {
  return FromEnvironment("VARNELLE_WINE_RUN");
}

// Ends every program of this user's Wine prefix, and its server.
inline void StopWine() {
  std::system(("'" + WineRun() + "' --stop").c_str());
}

// The texts of one book, as UTF-8.
struct Utf8Book {
  std::string login;
  std::vector<AccountRecord> entries;
};

// The bytes the Linux build writes for `book`: the same writer the Windows programs run.
inline std::string LinuxBytes(const Utf8Book& book) {
  AppSettings settings;
  settings.login_password = ToGbk(QString::fromStdString(book.login));
  RecordTable records;
  for (const AccountRecord& r : book.entries) {
    const auto gbk = [](const std::string& s) { return ToGbk(QString::fromStdString(s)); };
    records.push_back({gbk(r.platform), gbk(r.account), gbk(r.password), gbk(r.note)});
  }
  settings.count = static_cast<std::int32_t>(records.size());
  return RenderDataFile(settings, records);
}

// The unpacked programs copied into a folder whose path holds Chinese characters and a space,
// as a user who unzipped the download there would have them.
class WineFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WindowsPrograms().empty() || WineRun().empty())
        << "run through scripts/windows/test.sh, which sets VARNELLE_WINDOWS_PROGRAMS and "
           "VARNELLE_WINE_RUN";
    std::filesystem::create_directory(folder);
    for (const char* name : {"varnelle.exe", "varnelle-cli.exe"}) {
      std::filesystem::copy_file(WindowsPrograms() / name, folder / name);
    }
  }
  void TearDown() override { StopWine(); }

  std::filesystem::path DataFile() const { return folder / DataFileName(); }

  // Runs varnelle-cli.exe from the folder with `arguments`; `input` is its whole standard input.
  CliRun Cli(const QStringList& arguments, const std::string& input = {}) const {
    return RunProcess(
        QString::fromStdString(WineRun()),
        QStringList{QString::fromStdString((folder / "varnelle-cli.exe").string())} + arguments,
        input, QString::fromStdString(folder.string()));
  }

  TempFolder dir;
  const std::filesystem::path folder = dir.path() / u8"我的 密码本";
};

// The window program under Wine on one virtual display with a window manager, shared by the
// suite: Windows has one, and Wine's windows take the keyboard only through it.
class WineWindowTest : public WineFolderTest {
 protected:
  static void SetUpTestSuite() {
    display_ = std::make_unique<VirtualDisplay>();
    window_manager_ = std::make_unique<WindowManager>(*display_);
    // A Wine server started without a display (by the core's tests, say) serves no window:
    // the programs here start with one of their own.
    StopWine();
  }
  static void TearDownTestSuite() {
    window_manager_.reset();
    display_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(display_->ok()) << "Xvfb did not start";
    ASSERT_TRUE(window_manager_->ok()) << "openbox did not start";
    WineFolderTest::SetUp();
  }

  const VirtualDisplay& display() const { return *display_; }

  // varnelle.exe started from the folder as a person would start it.
  std::unique_ptr<ProgramRun> StartWindow() const {
    return std::make_unique<ProgramRun>(
        std::vector<std::string>{WineRun(), (folder / "varnelle.exe").string()},
        std::vector<std::string>{"VARNELLE_WINE_DISPLAY=" + display_->name()}, *display_);
  }

  static std::unique_ptr<VirtualDisplay> display_;
  static std::unique_ptr<WindowManager> window_manager_;
};

inline std::unique_ptr<VirtualDisplay> WineWindowTest::display_;
inline std::unique_ptr<WindowManager> WineWindowTest::window_manager_;

}  // namespace varnelle::test
