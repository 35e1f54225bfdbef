#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

// Copies of the data file kept beside it before a save replaces bytes that must not be lost.
namespace varnelle {

enum class CopyKind {
  kAsItWas,           // a file the load did not understand exactly: "数据.原样备份-..."
  kChangedElsewhere,  // a file someone else changed while this program had it open:
                      // "数据.另一版本-..."
  kUnfinishedSave,    // a whole book a save left under a staging name when it was stopped:
                      // "数据.未完成的保存-..."
};

// The name of such a copy beside `data_file`: for "数据.ini", kAsItWas and 11 December 2026
// 11:40:35 local time, "数据.原样备份-20261211-114035.ini"; attempts after the first add "-2",
// "-3" and so on before the extension.
std::filesystem::path KeptCopyPath(const std::filesystem::path& data_file, CopyKind kind,
                                   const std::tm& local_time, int attempt);

// Writes `bytes` beside `data_file` under the first free KeptCopyPath for the current local time,
// flushed to the disk. The copy appears whole under its name or not at all, and no existing file
// is ever overwritten. On success `copy` names it.
std::error_code KeepCopy(const std::filesystem::path& data_file, std::string_view bytes,
                         CopyKind kind, std::filesystem::path& copy);

// Gives the whole file `file` (beside `data_file`) the first free KeptCopyPath for the current
// local time, without copying it; on success `copy` names it. No existing file is overwritten.
std::error_code KeepFileAsCopy(const std::filesystem::path& data_file,
                               const std::filesystem::path& file, CopyKind kind,
                               std::filesystem::path& copy);

}  // namespace varnelle
