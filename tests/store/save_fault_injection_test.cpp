// Fails, one at a time, every system call a save makes (with an error, and with a kill) while
// the save driver replaces a book, and checks after each that the folder still holds one whole
// book, that the driver's report matches what is on the disk, that nothing a save had to keep was
// lost or left half-written (its copies and the versions in the book's history), and that the
// next start saves cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "store/book_lock.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The calls the save is made of. Traced with "?" so that a call this system does not have is
// left out rather than refused.
const std::vector<std::string> kCalls = {
    "openat",     "open",  "creat",  "write",  "fsync",    "fdatasync",  "rename", "renameat",
    "renameat2",  "link",  "linkat", "unlink", "unlinkat", "close",      "read",   "fstat",
    "newfstatat", "statx", "flock",  "mkdir",  "mkdirat",  "getdents64",
};

// The errors each call is failed with: EIO everywhere; a full disk where the call may need room;
// a refusal where the call checks permissions.
std::vector<std::string> ErrorsFor(std::string_view call) {
  static const std::set<std::string_view> kNeedRoom = {"write", "fsync", "fdatasync"};
  static const std::set<std::string_view> kNeedRoomAndRights = {
      "openat", "open", "creat", "rename", "renameat", "renameat2", "link", "linkat"};
  if (kNeedRoom.contains(call)) return {"EIO", "ENOSPC"};
  if (kNeedRoomAndRights.contains(call) || call.starts_with("mkdir")) {
    return {"EIO", "ENOSPC", "EACCES"};
  }
  return {"EIO"};
}

struct Outcome {
  bool exited = false;
  int code = -1;       // the exit status, when it exited
  int signal = 0;      // the signal that ended it, otherwise
  std::string output;  // what it wrote to its standard output and error
};

std::string Describe(const Outcome& outcome) {
  std::string text = outcome.exited ? "exit " + std::to_string(outcome.code)
                                    : "signal " + std::to_string(outcome.signal);
  if (!outcome.output.empty()) text += ": " + outcome.output;
  return text;
}

// Runs `args` (searched on PATH) to its end.
Outcome RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return Outcome();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::dup2(pipe_ends[1], STDERR_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  Outcome outcome;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return outcome;
  outcome.exited = WIFEXITED(status);
  outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

// The entry the driver adds to the book it loaded.
AccountRecord AddedEntry() {
  return {"fault-test", "driver", "pass-2", std::string(20000, 'n')};
}

struct Book {
  std::string seeded;     // what the folder holds before the save
  std::string new_bytes;  // what the save writes
};

// The book before and after the driver's save, in the form MODE names.
Book MakeBook(std::string_view mode) {
  AppSettings settings;
  settings.login_password = "old-login";
  RecordTable table = {{"site a", "user a", "pass-a", "note a"}, {"site b", "", "", "-"}};
  settings.count = static_cast<std::int32_t>(table.size());
  Book book;
  book.seeded = RenderDataFile(settings, table);
  if (mode == "not-understood") {
    // The same book as another editor writes it, with bare LF line ends: it loads the same, but
    // this program would not write these bytes.
    std::string lf;
    for (const char c : book.seeded) {
      if (c != '\r') lf += c;
    }
    book.seeded = lf;
  }
  table.push_back(AddedEntry());
  settings.count = static_cast<std::int32_t>(table.size());
  book.new_bytes = RenderDataFile(settings, table);
  return book;
}

enum class EntryKind { kDataFile, kKeptCopy, kRecovered, kStaging, kLock, kHistory, kOther };

// The history folder's name as strace writes it: its bytes beyond ASCII in octal.
constexpr std::string_view kHistoryInTrace =
    "\\346\\225\\260\\346\\215\\256.\\345\\216\\206\\345\\217\\262";

EntryKind KindOf(const std::filesystem::path& name) {
  const std::u8string text = name.u8string();
  const std::u8string data = DataFileName().u8string();
  if (text == data) return EntryKind::kDataFile;
  if (text.starts_with(u8"数据.原样备份-") || text.starts_with(u8"数据.另一版本-")) {
    return EntryKind::kKeptCopy;
  }
  if (text.starts_with(u8"数据.未完成的保存-")) return EntryKind::kRecovered;
  if (text.starts_with(data + u8".new-")) return EntryKind::kStaging;
  if (name == BookLock::LockPath(DataFileName())) return EntryKind::kLock;
  if (text == u8"数据.历史") return EntryKind::kHistory;
  return EntryKind::kOther;
}

// What a folder holds after a run, sorted by kind.
struct FolderState {
  bool has_data_file = false;
  std::string data_file;
  std::vector<std::string> kept_copies;
  std::vector<std::string> recovered;  // leftovers of a stopped save, kept by the next start
  int staging_files = 0;
  std::vector<std::string> staged;  // what the staging files hold
  bool lock_file = false;
  std::vector<std::string> others;
  // In the history folder: the versions, and the staging files of versions not yet moved in.
  std::vector<std::string> versions;
  int history_staging_files = 0;
};

FolderState Inspect(const TempFolder& folder) {
  FolderState state;
  for (const std::filesystem::path& name : folder.Entries()) {
    switch (KindOf(name)) {
      case EntryKind::kDataFile:
        state.has_data_file = true;
        state.data_file = ReadBytes(folder / name);
        break;
      case EntryKind::kKeptCopy:
        state.kept_copies.push_back(ReadBytes(folder / name));
        break;
      case EntryKind::kRecovered:
        state.recovered.push_back(ReadBytes(folder / name));
        break;
      case EntryKind::kStaging:
        ++state.staging_files;
        state.staged.push_back(ReadBytes(folder / name));
        break;
      case EntryKind::kLock:
        state.lock_file = true;
        break;
      case EntryKind::kHistory:
        for (const auto& entry : std::filesystem::directory_iterator(folder / name)) {
          const std::string file = entry.path().filename().string();
          if (file.find(".new-") != std::string::npos) {
            ++state.history_staging_files;
          } else if (file.size() >= 19 && file.ends_with(".ini")) {
            state.versions.push_back(ReadBytes(entry.path()));
          } else {
            state.others.push_back(name.string() + "/" + file);
          }
        }
        break;
      case EntryKind::kOther:
        state.others.push_back(name.string());
        break;
    }
  }
  return state;
}

// One traced call of a run without faults.
struct Call {
  std::string name;
  // It works on a staging file (creates, writes, flushes, closes or renames it): its failure
  // means the new bytes may not be on the disk, so the save must report it.
  bool on_staging = false;
  // It works in the book's history: its failure must not fail the save, only be reported.
  bool in_history = false;
};

// The traced calls of a run without faults, in order, and where the book took the old one's
// place.
struct CallTrace {
  std::vector<Call> calls;
  std::size_t commit = 0;  // index in `calls` of the rename onto the data file
};

// Reads strace's log, taken with -y so that descriptors show their files:
// "PID name(arguments) = result" per call.
CallTrace ParseTrace(const std::string& log, bool& commit_found) {
  CallTrace trace;
  commit_found = false;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t at = 0;
    while (at < line.size() && (std::isdigit(static_cast<unsigned char>(line[at])) != 0)) ++at;
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t open = line.find('(', at);
    if (open == std::string::npos || line.compare(at, 3, "---") == 0 ||
        line.compare(at, 3, "+++") == 0) {
      continue;
    }
    const bool in_history = line.find(kHistoryInTrace) != std::string::npos;
    Call call{line.substr(at, open - at), !in_history && line.find(".new-") != std::string::npos,
              in_history};
    // The copies move to their names with RENAME_NOREPLACE; the book takes the data file's place
    // with RENAME_EXCHANGE, or a plain rename where the file system cannot exchange.
    if (call.name.starts_with("rename") && call.on_staging &&
        line.find("RENAME_NOREPLACE") == std::string::npos && line.ends_with("= 0")) {
      EXPECT_FALSE(commit_found) << "a second rename onto the data file: " << line;
      commit_found = true;
      trace.commit = trace.calls.size();
    }
    trace.calls.push_back(std::move(call));
  }
  return trace;
}

class SaveFaultTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string mode() const { return GetParam(); }
  bool copy_due() const { return mode() == "not-understood"; }

  std::vector<std::string> DriverArgs(const TempFolder& folder) const {
    return {SAVE_DRIVER, folder.path().string(), mode()};
  }

  // Checks the copies in `state`: whole copies of the seeded bytes, and leftovers of a stopped save
  // recovered whole (the old book or the new one); in the not-understood mode,
  // wherever the new book took the old one's place, the old one kept, or still under the staging
  // name a stopped save left it with, where the next start recovers it. The history holds whole
  // books only, each once.
  void ExpectCopies(const FolderState& state, const Book& book) const {
    for (const std::string& version : state.versions) {
      EXPECT_TRUE(version == book.seeded || version == book.new_bytes)
          << "a version of " << version.size() << " bytes, neither book";
    }
    EXPECT_LE(std::count(state.versions.begin(), state.versions.end(), book.seeded), 1);
    EXPECT_LE(std::count(state.versions.begin(), state.versions.end(), book.new_bytes), 1);
    for (const std::string& copy : state.kept_copies) {
      EXPECT_TRUE(copy == book.seeded) << "a kept copy of " << copy.size() << " bytes, not the "
                                       << book.seeded.size() << " seeded";
    }
    for (const std::string& copy : state.recovered) {
      EXPECT_TRUE(copy == book.seeded || copy == book.new_bytes)
          << "a recovered leftover of " << copy.size() << " bytes, neither book";
    }
    const auto holds_old = [&book](const std::vector<std::string>& files) {
      return std::find(files.begin(), files.end(), book.seeded) != files.end();
    };
    if (!copy_due()) {
      EXPECT_FALSE(holds_old(state.kept_copies)) << "a copy kept of a file this program wrote";
    } else if (state.data_file == book.new_bytes) {
      EXPECT_TRUE(holds_old(state.kept_copies) || holds_old(state.recovered) ||
                  holds_old(state.staged))
          << "the not-understood file was replaced unkept";
    }
  }
};

TEST_P(SaveFaultTest, EveryFailedOrKilledCallLeavesOneWholeBookAndAnHonestReport) {
  const Outcome probe = RunProgram({"strace", "-o", "/dev/null", "true"});
  if (probe.exited && probe.code == 127) GTEST_SKIP() << "strace is not installed";
  if (!probe.exited || probe.code != 0) {
    GTEST_SKIP() << "strace cannot trace here (" << Describe(probe) << ")";
  }
  const Book book = MakeBook(mode());
  const auto started = std::chrono::steady_clock::now();

  // A run without faults: it must succeed, and its trace tells which calls to fail.
  CallTrace trace;
  {
    TempFolder folder;
    TempFolder logs;
    WriteBytes(folder / DataFileName(), book.seeded);
    std::string trace_set;
    for (const std::string& call : kCalls) trace_set += (trace_set.empty() ? "?" : ",?") + call;
    std::vector<std::string> args = {
        "strace", "-f", "-y", "-o", (logs / "trace").string(), "-e", "trace=" + trace_set};
    for (const std::string& arg : DriverArgs(folder)) args.push_back(arg);
    const Outcome outcome = RunProgram(args);
    ASSERT_TRUE(outcome.exited && outcome.code == 0) << Describe(outcome);
    const FolderState state = Inspect(folder);
    ASSERT_TRUE(state.data_file == book.new_bytes) << "the driver saved another book";
    EXPECT_EQ(state.kept_copies.size(), copy_due() ? 1u : 0u);
    EXPECT_EQ(state.versions, std::vector<std::string>{book.seeded});
    ExpectCopies(state, book);
    EXPECT_EQ(state.staging_files, 0);
    EXPECT_EQ(state.history_staging_files, 0);
    EXPECT_FALSE(state.lock_file);
    bool commit_found = false;
    trace = ParseTrace(ReadBytes(logs / "trace"), commit_found);
    ASSERT_TRUE(commit_found) << "no rename onto the data file in the trace";
  }

  std::map<std::string, int> seen;
  int steps = 0;
  int kills_leaving_staging = 0;
  for (std::size_t position = 0; position < trace.calls.size(); ++position) {
    const Call& traced = trace.calls[position];
    const std::string& call = traced.name;
    const int occurrence = ++seen[call];
    std::vector<std::string> faults;
    for (const std::string& error : ErrorsFor(call)) faults.push_back("error=" + error);
    faults.push_back("signal=SIGKILL");

    for (const std::string& fault : faults) {
      ++steps;
      const std::string injection =
          "inject=" + call + ":" + fault + ":when=" + std::to_string(occurrence);
      SCOPED_TRACE(injection + " (call " + std::to_string(position + 1) + " of " +
                   std::to_string(trace.calls.size()) + ", the rename onto the book is call " +
                   std::to_string(trace.commit + 1) + ")");
      const bool killed_run = fault.starts_with("signal=");
      TempFolder folder;
      WriteBytes(folder / DataFileName(), book.seeded);
      std::vector<std::string> args = {"strace", "-f", "-o", "/dev/null", "-e", injection};
      for (const std::string& arg : DriverArgs(folder)) args.push_back(arg);
      const Outcome outcome = RunProgram(args);

      const FolderState state = Inspect(folder);
      ASSERT_TRUE(state.has_data_file) << "no data file left; " << Describe(outcome);
      const bool is_old = state.data_file == book.seeded;
      const bool is_new = state.data_file == book.new_bytes;
      EXPECT_TRUE(is_old || is_new) << "a data file of " << state.data_file.size()
                                    << " bytes, neither book; " << Describe(outcome);
      if (killed_run) {
        EXPECT_FALSE(outcome.exited) << "the kill did not end the driver: " << Describe(outcome);
      } else {
        EXPECT_TRUE(outcome.exited) << Describe(outcome);
        // 3 and 4 mean the driver was misused or the save kept copies against the file it found.
        EXPECT_TRUE(outcome.code != 3 && outcome.code != 4) << Describe(outcome);
      }
      // 5: saved, and said that the old book could not be kept in the history.
      const bool reported_success = outcome.exited && (outcome.code == 0 || outcome.code == 5);
      const bool history_reported = outcome.exited && outcome.code == 5;
      if (traced.in_history && !killed_run) {
        EXPECT_TRUE(outcome.exited && outcome.code != 1)
            << "a failed call in the history failed the save; " << Describe(outcome);
      }
      if (outcome.exited && outcome.code == 0 && is_new) {
        EXPECT_EQ(std::count(state.versions.begin(), state.versions.end(), book.seeded), 1)
            << "success reported without a word, yet the old book is not in the history";
      }
      if (history_reported) {
        EXPECT_TRUE(state.versions.empty()) << "a version kept, yet reported not kept";
      }
      if (traced.on_staging && !killed_run && position < trace.commit) {
        EXPECT_TRUE(outcome.exited && outcome.code == 1)
            << "a failed call on a staging file not reported as a failed save; "
            << Describe(outcome);
      }
      if (position < trace.commit) {
        // Nothing can have replaced the book yet, unless the save got past the fault.
        if (reported_success) {
          EXPECT_TRUE(is_new) << "success reported, old book on the disk";
        } else {
          EXPECT_TRUE(is_old) << "no success reported, yet the book was replaced; "
                              << Describe(outcome);
        }
      } else if (position == trace.commit) {
        if (!killed_run) {
          EXPECT_FALSE(reported_success) << "success reported though the rename failed";
          EXPECT_TRUE(is_old) << "the failed rename replaced the book";
        }
      } else if (!killed_run) {
        // Once exchanged, the replaced file is looked at; a save that cannot look at it or keep
        // it puts it back and says so. Either way the report tells what is on the disk.
        EXPECT_EQ(reported_success, is_new)
            << "the report does not match the book on the disk; " << Describe(outcome);
      } else {
        EXPECT_TRUE(is_new) << "the book was exchanged into place, yet the old one is there";
      }
      ExpectCopies(state, book);
      if (killed_run) {
        kills_leaving_staging += state.staging_files + state.history_staging_files > 0 ? 1 : 0;
      } else if (!reported_success) {
        EXPECT_EQ(state.staging_files, 0) << "a failed save left its staging file";
        EXPECT_EQ(state.history_staging_files, 0) << "a failed version left its staging file";
      } else {
        // Only the replaced book, when it could not be removed after a save that succeeded.
        EXPECT_TRUE(state.staged.empty() || state.staged == std::vector<std::string>{book.seeded})
            << "a successful save left a staging file that is not the old book";
        EXPECT_EQ(state.history_staging_files, 0) << "a failed version left its staging file";
      }
      EXPECT_TRUE(state.others.empty()) << "unexpected entry " << state.others.front();

      // The next start takes the book, saves it and leaves nothing of its own behind.
      const Outcome next = RunProgram(DriverArgs(folder));
      EXPECT_TRUE(next.exited && next.code == 0) << "next run: " << Describe(next);
      const FolderState after = Inspect(folder);
      EXPECT_TRUE(after.data_file == book.new_bytes) << "next run left another book";
      ExpectCopies(after, book);
      EXPECT_EQ(after.staging_files, 0) << "next run did not recover the leftovers";
      EXPECT_EQ(after.history_staging_files, state.history_staging_files)
          << "next run left a staging file in the history";
      EXPECT_FALSE(after.lock_file) << "next run left its lock file";
      if (::testing::Test::HasFailure()) return;
    }
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ faults   ] " << mode() << ": " << steps << " injections into "
            << trace.calls.size() << " calls in " << seconds << " s; " << kills_leaving_staging
            << " kills left a staging file behind\n";
}

// Where the file system cannot exchange two files (the exchange fails with EINVAL, as on a FAT
// stick), the save renames after a last look: the book is replaced and the file it did not
// understand is still kept first.
TEST(SaveWithoutExchangeTest, RenamesAfterALastLookAndKeepsWhatItMust) {
  const Outcome probe = RunProgram({"strace", "-o", "/dev/null", "true"});
  if (!probe.exited || probe.code != 0) GTEST_SKIP() << "strace cannot trace here";
  const Book book = MakeBook("not-understood");
  TempFolder folder;
  WriteBytes(folder / DataFileName(), book.seeded);
  const Outcome outcome =
      RunProgram({"strace", "-f", "-o", "/dev/null", "-e", "inject=renameat2:error=EINVAL:when=1",
                  SAVE_DRIVER, folder.path().string(), "not-understood"});
  ASSERT_TRUE(outcome.exited && outcome.code == 0) << Describe(outcome);
  const FolderState state = Inspect(folder);
  EXPECT_TRUE(state.data_file == book.new_bytes);
  EXPECT_EQ(state.kept_copies, std::vector<std::string>{book.seeded});
  EXPECT_EQ(state.staging_files, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveFaultTest, ::testing::Values("plain", "not-understood"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           return std::string(param_info.param) == "plain" ? "Plain"
                                                                           : "NotUnderstood";
                         });

}  // namespace
}  // namespace varnelle
