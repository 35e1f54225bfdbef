/*
 * Replaces a file by staging the new bytes under a fresh random name beside the target, giving
 * that file the target's access rights, and then moving it into place in one step. A commit that
 * fails removes the staging file. FollowLinks resolves the file a path finally names, so that
 * callers replace the real file and the links stay links.
 */
#include "store/file_replace.h"

#include <random>

#include "store/platform_file.h"

namespace varnelle {
namespace {

// Names tried before giving up: each is taken only by a leftover or a concurrent save.
constexpr int kStagingAttempts = 100;
// Links followed before a loop of links is assumed.
constexpr int kMaxLinks = 40;

}  // namespace

std::filesystem::path FreshStagingPath(const std::filesystem::path& target) {
  // Each thread seeds its own generator once, so threads never share generator state.
  thread_local std::mt19937 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string suffix = ".new-";
  // Eight hexadecimal digits give 16^8, about 4.3 billion, possible names.
  for (int i = 0; i < 8; ++i) suffix += kDigits[digit(generator)];
  std::filesystem::path staged = target;
  staged += suffix;
  return staged;
}

std::error_code WriteStagingFile(const std::filesystem::path& target, std::string_view bytes,
                                 std::filesystem::path& staged) {
  std::error_code error;
  for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
    staged = FreshStagingPath(target);
    error = WriteNewFile(staged, bytes);
    // Only a name that is already taken leads to another try; any other error stops at once. After
    // 100 taken names, file_exists is returned.
    if (error != std::errc::file_exists) break;
  }
  // On failure the caller gets an empty path, never a name it might later remove.
  if (error) staged.clear();
  return error;
}

std::error_code StageReplacement(const std::filesystem::path& target, std::string_view bytes,
                                 std::filesystem::path& staged) {
  if (const std::error_code error = WriteStagingFile(target, bytes, staged)) return error;
  // The new file keeps the access rights the user gave the old one.
  CopyAccessRights(target, staged);
  return std::error_code();
}

std::error_code CommitReplacement(const std::filesystem::path& staged,
                                  const std::filesystem::path& target) {
  const std::error_code error = MoveIntoPlace(staged, target);
  // Without this removal, a failed move would leave the staging file behind as a leftover.
  if (error) RemoveFile(staged);
  return error;
}

std::error_code ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path staged;
  if (const std::error_code error = StageReplacement(target, bytes, staged)) return error;
  return CommitReplacement(staged, target);
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code error;
    // An error from symlink_status, including a missing path, ends the walk and returns the
    // current path.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) break;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) break;
    // A relative target resolves against the link's own folder; for example, "a/link" pointing to
    // "../b" gives "a/../b". After 40 hops, the current path is returned as it is.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

}  // namespace varnelle
