// A sync client racing the save: a second process keeps putting its own versions of the book in
// place, by rename and by rewriting the file in place (pausing half-way), while this one loads and
// saves over and over. Every load must take a whole version, and every version of the other
// process that a save replaced must still be somewhere: loaded into the book, or kept beside it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::TempFolder;

constexpr int kRounds = 200;
const std::string kOtherMark = "other-";

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

RecordTable BaseEntries() {
  return {{"base a", "user a", "pass a", "note a"}, {"base b", "user b", "pass b", ""}};
}

std::string OtherVersion(int number) {
  RecordTable table = BaseEntries();
  // A long note, so that writing the file takes more than one step.
  table.push_back({kOtherMark + std::to_string(number), "sync", "x", std::string(30000, 'y')});
  AppSettings settings;
  settings.login_password = "login";
  settings.count = static_cast<std::int32_t>(table.size());
  return RenderDataFile(settings, table);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The other writer: version after version, alternately renamed into place and rewritten in
// place with a pause half-way; each line of `log` says when version N stood whole.
[[noreturn]] void OtherWriter(const std::filesystem::path& book, const std::filesystem::path& log) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause_us(0, 10000);
  FILE* out = std::fopen(log.c_str(), "w");
  const std::filesystem::path scratch = book.parent_path() / "sync-client.tmp";
  for (int number = 1;; ++number) {
    const std::string bytes = OtherVersion(number);
    const double started = Now();
    bool in_place = true;
    if (number % 2 == 0) {
      const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      WriteAll(fd, bytes.data(), bytes.size());
      ::close(fd);
      ::rename(scratch.c_str(), book.c_str());
    } else {
      const int fd = ::open(book.c_str(), O_WRONLY | O_TRUNC);
      if (fd >= 0) {
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        ::usleep(300);
        WriteAll(fd, bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
        // Written into a file that a save had already replaced: that version never stood at
        // the book's place, and a sync client is left to notice that for itself.
        struct stat written {};
        struct stat named {};
        in_place = ::fstat(fd, &written) == 0 && ::stat(book.c_str(), &named) == 0 &&
                   written.st_ino == named.st_ino;
        ::close(fd);
      }
    }
    std::fprintf(out, "%d %.9f %.9f %d\n", number, started, Now(), in_place ? 1 : 0);
    std::fflush(out);
    ::usleep(static_cast<useconds_t>(pause_us(random)));
  }
}

void CollectMarks(const RecordTable& table, std::set<int>& marks) {
  for (const AccountRecord& record : table) {
    if (record.platform.starts_with(kOtherMark)) {
      marks.insert(std::stoi(record.platform.substr(kOtherMark.size())));
    }
  }
}

TEST(SaveRaceTest, NoVersionOfAnotherWriterIsLostOrLoadedHalf) {
  TempFolder folder;
  TempFolder logs;
  const std::filesystem::path book = folder / DataFileName();
  {
    AppSettings settings;
    settings.login_password = "login";
    RecordTable table = BaseEntries();
    settings.count = static_cast<std::int32_t>(table.size());
    DiskState disk;
    ASSERT_TRUE(SaveDataFile(book, settings, table, disk).ok());
  }
  const std::filesystem::path log = logs / "versions";
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) OtherWriter(book, log);

  std::set<int> loaded;  // versions this program loaded (and so carried into its saves)
  struct Span {
    double start;
    double end;
  };
  std::vector<Span> saves;
  int half_loads = 0;
  int failed_saves = 0;
  for (int round = 0; round < kRounds; ++round) {
    AppSettings settings;
    RecordTable table;
    LoadResult result = LoadDataFile(book, settings, table);
    // Both writers write whole books as this program does: anything else was read half-written,
    // by a writer stalled longer than the load waits (the machine busy). Such a load is counted,
    // and not saved over: its save would keep the half file as it was, and the book would lack
    // entries.
    if (!result.ok() || result.disk.keep_copy_before_next_save ||
        settings.login_password != "login") {
      ++half_loads;
      continue;
    }
    CollectMarks(table, loaded);
    table.push_back({"mine-" + std::to_string(round), "", "", ""});
    settings.count = static_cast<std::int32_t>(table.size());
    const double start = Now();
    if (!SaveDataFile(book, settings, table, result.disk).ok()) ++failed_saves;
    saves.push_back({start, Now()});
  }
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);

  // What is still there: the book and every copy kept beside it.
  std::set<int> kept = loaded;
  int copies = 0;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder.path())) {
    const std::u8string name = entry.path().filename().u8string();
    if (name != DataFileName().u8string() && !name.starts_with(u8"数据.另一版本-") &&
        !name.starts_with(u8"数据.原样备份-")) {
      continue;
    }
    copies += name == DataFileName().u8string() ? 0 : 1;
    AppSettings settings;
    RecordTable table;
    LoadDataFile(entry.path(), settings, table);
    CollectMarks(table, kept);
  }

  struct Version {
    int number;
    double started;
    double whole;
    int stood;  // it stood whole at the book's place
  };
  std::vector<Version> versions;
  std::ifstream lines(log);
  for (Version v{}; lines >> v.number >> v.started >> v.whole >> v.stood;) versions.push_back(v);

  // A version was at stake when a whole save ran after it stood whole and before the other writer
  // began the next one: then that save, and nothing else, replaced it.
  int at_stake = 0;
  int lost = 0;
  for (std::size_t i = 0; i < versions.size(); ++i) {
    const double until = i + 1 < versions.size() ? versions[i + 1].started : 1e300;
    const bool replaced_by_a_save = std::any_of(saves.begin(), saves.end(), [&](const Span& save) {
      return save.start > versions[i].whole && save.end < until;
    });
    if (!replaced_by_a_save || versions[i].stood == 0) continue;
    ++at_stake;
    if (!kept.contains(versions[i].number)) ++lost;
  }
  std::cout << "[ race     ] " << kRounds << " rounds, " << versions.size()
            << " versions written by the other writer, " << at_stake << " replaced by a save, "
            << copies << " kept as copies, " << lost << " lost, " << half_loads
            << " loads of a half-written file\n";
  EXPECT_EQ(lost, 0);
  // Half loads depend on how long the scheduler stalls the other writer; they are reported, and
  // must stay rare.
  EXPECT_LE(half_loads, kRounds / 20);
  EXPECT_EQ(failed_saves, 0);
  EXPECT_GT(at_stake, 0) << "the race never happened";
}

}  // namespace
}  // namespace varnelle
