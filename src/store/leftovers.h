#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

// Files a save left beside the book when it was stopped before it finished (a crash, a kill, a
// power cut): the staging files of the save and of the copies it keeps. Such a file may hold the
// newest change, or the version the save had just replaced, so none is removed unread.
namespace varnelle {

// The staging files beside the book at `data_file` (the file it names once links are followed),
// in the order of their names.
std::vector<std::filesystem::path> FindLeftovers(const std::filesystem::path& data_file);

enum class LeftoverKind {
  kEmpty,       // nothing in it
  kPartial,     // the beginning of a book, cut off
  kSameAsBook,  // exactly the book's bytes: nothing to recover
  kWholeBook,   // a whole book other than the current one
};

LeftoverKind ClassifyLeftover(std::string_view bytes, std::string_view book_bytes);

struct LeftoverRecovery {
  std::vector<std::filesystem::path> kept;  // whole books, now under a copy's name
  std::vector<std::filesystem::path> removed;
  std::error_code error;  // the first failure to read, keep or remove one; it stays where it is
};

// Keeps every leftover that holds a whole book other than the one at `data_file` under the name
// "数据.未完成的保存-<date>-<time>.ini" beside it, and removes empty, partial and identical ones.
// Only the holder of the book's lock may call it: another program's save in progress would look
// like a leftover.
LeftoverRecovery RecoverLeftovers(const std::filesystem::path& data_file);

}  // namespace varnelle
