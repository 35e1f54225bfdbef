#include "store/kept_copy.h"

#include <string>

#include "store/file_replace.h"
#include "store/platform_file.h"

namespace varnelle {
namespace {

// Attempts after which the copy gives up rather than search for a free name forever.
constexpr int kMaxAttempts = 1000;

// `value` in decimal, padded with zeros to at least `width` digits, as UTF-8 code units.
std::u8string PaddedNumber(int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  std::u8string out;
  if (digits.size() < width) out.append(width - digits.size(), u8'0');
  for (const char c : digits) out += static_cast<char8_t>(c);
  return out;
}

}  // namespace

std::filesystem::path KeptCopyPath(const std::filesystem::path& data_file, CopyKind kind,
                                   const std::tm& local_time, int attempt) {
  std::u8string name = data_file.stem().u8string();
  switch (kind) {
    case CopyKind::kAsItWas:
      name += u8".原样备份-";
      break;
    case CopyKind::kChangedElsewhere:
      name += u8".另一版本-";
      break;
    case CopyKind::kUnfinishedSave:
      name += u8".未完成的保存-";
      break;
  }
  name += PaddedNumber(local_time.tm_year + 1900, 4);
  name += PaddedNumber(local_time.tm_mon + 1, 2);
  name += PaddedNumber(local_time.tm_mday, 2);
  name += u8'-';
  name += PaddedNumber(local_time.tm_hour, 2);
  name += PaddedNumber(local_time.tm_min, 2);
  name += PaddedNumber(local_time.tm_sec, 2);
  if (attempt > 1) {
    name += u8'-';
    name += PaddedNumber(attempt, 1);
  }
  name += data_file.extension().u8string();
  return data_file.parent_path() / std::filesystem::path(name);
}

std::error_code KeepCopy(const std::filesystem::path& data_file, std::string_view bytes,
                         CopyKind kind, std::filesystem::path& copy) {
  // Written whole under a staging name first, so a crash never leaves a partial copy under the
  // copy's name.
  std::filesystem::path staged;
  if (const std::error_code error = WriteStagingFile(data_file, bytes, staged)) return error;
  const std::error_code error = KeepFileAsCopy(data_file, staged, kind, copy);
  if (error) RemoveFile(staged);
  return error;
}

std::error_code KeepFileAsCopy(const std::filesystem::path& data_file,
                               const std::filesystem::path& file, CopyKind kind,
                               std::filesystem::path& copy) {
  const std::tm now = LocalTimeNow();
  std::error_code error;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::filesystem::path candidate = KeptCopyPath(data_file, kind, now, attempt);
    error = MoveToFreeName(file, candidate);
    if (error == std::errc::file_exists) continue;
    if (error) return error;
    copy = candidate;
    return std::error_code();
  }
  return std::make_error_code(std::errc::file_exists);
}

}  // namespace varnelle
