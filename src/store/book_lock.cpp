#include "store/book_lock.h"

namespace varnelle {

std::filesystem::path BookLock::LockPath(const std::filesystem::path& data_file) {
  std::filesystem::path lock = data_file;
  lock += ".lock";
  return lock;
}

}  // namespace varnelle
