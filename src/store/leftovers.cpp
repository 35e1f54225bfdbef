/*
 * Finds and handles staging files that an interrupted save left beside the book. FindLeftovers
 * lists every entry in the book's folder whose name is the book's name, ".new-" and eight
 * lowercase hexadecimal digits, sorted by name. RecoverLeftovers reads the current book and then
 * each leftover. ClassifyLeftover sorts each one: a whole book that differs from the current one
 * is renamed to an unfinished-save copy, and every other leftover is removed. Each failure is
 * skipped so the rest can still be handled, and only the first failure is reported.
 */
#include "store/leftovers.h"

#include <algorithm>
#include <string>

#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/kept_copy.h"
#include "store/platform_file.h"
#include "store/settled_read.h"

namespace varnelle {
namespace {

// Whether `name` is `book_name` followed by ".new-" and eight hexadecimal digits, as
// FreshStagingPath names a staging file.
bool IsStagingName(const std::u8string& name, const std::u8string& book_name) {
  const std::u8string prefix = book_name + u8".new-";
  // The length check comes first, so a longer or shorter suffix is rejected without any scanning.
  // Uppercase hexadecimal digits never match.
  if (name.size() != prefix.size() + 8 || !name.starts_with(prefix)) return false;
  return std::all_of(
      name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
      [](char8_t c) { return (c >= u8'0' && c <= u8'9') || (c >= u8'a' && c <= u8'f'); });
}

}  // namespace

std::vector<std::filesystem::path> FindLeftovers(const std::filesystem::path& data_file) {
  const std::filesystem::path target = FollowLinks(data_file);
  const std::u8string book_name = target.filename().u8string();
  const std::filesystem::path folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // If listing the folder fails, the loop stops quietly and returns whatever it has found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (IsStagingName(entry->path().filename().u8string(), book_name)) {
      found.push_back(target.parent_path() / entry->path().filename());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

LeftoverKind ClassifyLeftover(std::string_view bytes, std::string_view book_bytes) {
  // The empty check comes before the comparison, so an empty leftover is kEmpty even when the book
  // is empty too.
  if (bytes.empty()) return LeftoverKind::kEmpty;
  if (bytes == book_bytes) return LeftoverKind::kSameAsBook;
  return HoldsWholeBook(bytes) ? LeftoverKind::kWholeBook : LeftoverKind::kPartial;
}

LeftoverRecovery RecoverLeftovers(const std::filesystem::path& data_file) {
  LeftoverRecovery recovery;
  const std::vector<std::filesystem::path> leftovers = FindLeftovers(data_file);
  if (leftovers.empty()) return recovery;
  const std::filesystem::path target = FollowLinks(data_file);
  std::string book;
  // A missing book leaves `book` empty, so every non-empty leftover is then compared with nothing.
  if (const std::error_code error = ReadSettledFile(target, book);
      error && error != std::errc::no_such_file_or_directory) {
    recovery.error = error;  // nothing can be compared with the book: every leftover stays
    return recovery;
  }
  const auto note_error = [&recovery](const std::error_code& error) {
    // Only the first error is kept; later ones are dropped.
    if (error && !recovery.error) recovery.error = error;
  };
  for (const std::filesystem::path& leftover : leftovers) {
    std::string bytes;
    if (const std::error_code error = ReadSettledFile(leftover, bytes)) {
      note_error(error);
      continue;
    }
    // Only a whole book that differs from the current one is kept. Empty and partial leftovers,
    // and those identical to the book, are removed.
    if (ClassifyLeftover(bytes, book) == LeftoverKind::kWholeBook) {
      std::filesystem::path copy;
      const std::error_code error =
          KeepFileAsCopy(target, leftover, CopyKind::kUnfinishedSave, copy);
      note_error(error);
      if (!error) recovery.kept.push_back(copy);
    } else {
      const std::error_code error = RemoveFile(leftover);
      note_error(error);
      // A leftover whose removal failed is left out of `removed` and stays where it is.
      if (!error) recovery.removed.push_back(leftover);
    }
  }
  return recovery;
}

}  // namespace varnelle
