// One save of a book, as the program makes it, for the fault-injection test to run under a tracer:
//
//   save_driver FOLDER MODE
//
// takes the book's lock, recovers what an earlier stopped save left, loads FOLDER/数据.ini and
// saves the loaded records with the entry below in the place of any earlier one of the same
// platform, so that a second run leaves the same file. MODE names what the test put there, and so
// what the load must find: "plain" (a file this program wrote: no copy is kept) or "not-understood"
// (bytes this program would write otherwise: unless the file already holds the entry, the save must
// keep a copy of them first). Exits 0 after a reported success, 5 after a success that reported
// the old book not kept in the history, 1 after a reported save failure, 2 when the book could not
// be taken or loaded, 3 on wrong arguments, 4 when the load or the save kept copies against MODE;
// it prints only when it does not exit 0.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "store/book_lock.h"
#include "store/data_file.h"
#include "store/leftovers.h"

namespace {

using varnelle::AccountRecord;

// The entry each run adds; the note is long so that the book is much more than a page.
AccountRecord AddedEntry() {
  return {"fault-test", "driver", "pass-2", std::string(20000, 'n')};
}

int Fail(int status, const char* what, const std::error_code& error) {
  std::fprintf(stderr, "save_driver: %s%s%s\n", what, error ? ": " : "",
               error ? error.message().c_str() : "");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_driver FOLDER plain|not-understood\n");
    return 3;
  }
  const std::string_view mode = argv[2];
  if (mode != "plain" && mode != "not-understood") {
    std::fprintf(stderr, "save_driver: unknown mode %s\n", argv[2]);
    return 3;
  }
  const std::filesystem::path path = std::filesystem::path(argv[1]) / varnelle::DataFileName();

  varnelle::LockOutcome outcome = varnelle::LockOutcome::kUnavailable;
  std::error_code lock_error;
  const auto lock = varnelle::BookLock::Take(path, outcome, lock_error);
  if (outcome != varnelle::LockOutcome::kHeld) return Fail(2, "lock", lock_error);

  // What every start does once it holds the book: leftovers of an earlier, stopped save are
  // kept or removed.
  const varnelle::LeftoverRecovery recovery = varnelle::RecoverLeftovers(path);
  if (recovery.error) return Fail(2, "leftovers", recovery.error);

  varnelle::AppSettings settings;
  varnelle::RecordTable table;
  varnelle::LoadResult loaded = varnelle::LoadDataFile(path, settings, table);
  if (!loaded.ok()) return Fail(2, "load", loaded.error);

  const AccountRecord added = AddedEntry();
  const bool saved_before = std::any_of(table.begin(), table.end(), [&](const AccountRecord& r) {
    return r.platform == added.platform;
  });
  const bool copy_due = mode == "not-understood" && !saved_before;
  if (loaded.disk.keep_copy_before_next_save != copy_due) {
    return Fail(4, "the load's verdict on the file", std::error_code());
  }

  std::erase_if(table, [&](const AccountRecord& r) { return r.platform == added.platform; });
  table.push_back(added);
  settings.count = static_cast<std::int32_t>(table.size());

  const varnelle::SaveResult saved = varnelle::SaveDataFile(path, settings, table, loaded.disk);
  if (!saved.ok()) {
    return Fail(1,
                ("save failed (" + std::to_string(static_cast<int>(saved.failure)) + ")").c_str(),
                saved.error);
  }
  if (saved.backup.empty() == copy_due || !saved.other_version.empty()) {
    return Fail(4, "the copies kept", std::error_code());
  }
  if (saved.history_error) return Fail(5, "saved, no version kept", saved.history_error);
  return 0;
}
