#include "cli/file_errors.h"

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "store/data_file.h"

namespace varnelle {

QString FileErrorReason(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return Say(cli_texts::kFileMissing);
  if (error == std::errc::is_a_directory) return Say(cli_texts::kFileFolder);
  if (error == std::errc::not_supported) return Say(cli_texts::kFileNotAFile);
  // The same grouping of system errors as the save uses (access, disk full, in use).
  switch (ClassifySaveError(error)) {
    case SaveFailure::kNoPermission:
      return Say(cli_texts::kFileNoPermission);
    case SaveFailure::kDiskFull:
      return Say(cli_texts::kFileDiskFull);
    case SaveFailure::kInUse:
      return Say(cli_texts::kFileInUse);
    default:
      break;
  }
  return Say(cli_texts::kFileOther).arg(error.value());
}

}  // namespace varnelle
