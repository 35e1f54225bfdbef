#pragma once

#include <filesystem>
#include <memory>

#include "common/account_record.h"
#include "store/book_lock.h"
#include "store/data_file.h"

namespace varnelle {

// The state every part of the window works on. Created before the window, released after the
// event loop has ended; one thread reaches it, so nothing is locked in memory.
struct SharedState {
  RecordTable records;
  AppSettings settings;
  std::filesystem::path data_file_path;
  // What the data file held when last read or written, and whether a copy is owed.
  DiskState disk;
  // Keeps other copies of the program from writing the same book while this one has it open.
  std::unique_ptr<BookLock> lock;
};

}  // namespace varnelle
