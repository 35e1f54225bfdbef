// How the errors of each system are reported; the Windows table runs where the core is built
// for Windows.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "store/data_file.h"

#ifdef _WIN32
#include <filesystem>

#include "store/windows_api.h"
#include "support/temp_folder.h"
#endif

namespace varnelle {
namespace {

TEST(ClassifySaveErrorTest, NamesACauseTheUserCanActOn) {
  const struct {
    int error;
    SaveFailure failure;
  } cases[] = {
#ifdef _WIN32
      {ERROR_ACCESS_DENIED, SaveFailure::kNoPermission},
      {ERROR_WRITE_PROTECT, SaveFailure::kNoPermission},
      {ERROR_DISK_FULL, SaveFailure::kDiskFull},
      {ERROR_HANDLE_DISK_FULL, SaveFailure::kDiskFull},
      {1295 /* ERROR_DISK_QUOTA_EXCEEDED */, SaveFailure::kDiskFull},
      {ERROR_FILE_TOO_LARGE, SaveFailure::kDiskFull},
      {ERROR_SHARING_VIOLATION, SaveFailure::kInUse},
      {ERROR_LOCK_VIOLATION, SaveFailure::kInUse},
      {ERROR_DIRECTORY, SaveFailure::kTargetIsFolder},
      {ERROR_GEN_FAILURE, SaveFailure::kOther},
#else
      {EISDIR, SaveFailure::kTargetIsFolder}, {EACCES, SaveFailure::kNoPermission},
      {EPERM, SaveFailure::kNoPermission},    {EROFS, SaveFailure::kNoPermission},
      {ENOSPC, SaveFailure::kDiskFull},       {EDQUOT, SaveFailure::kDiskFull},
      {EFBIG, SaveFailure::kDiskFull},        {EBUSY, SaveFailure::kInUse},
      {ETXTBSY, SaveFailure::kInUse},         {EIO, SaveFailure::kOther},
      {ENAMETOOLONG, SaveFailure::kOther},
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifySaveError(std::error_code(c.error, std::system_category())), c.failure)
        << c.error;
  }
  EXPECT_EQ(ClassifySaveError(std::error_code()), SaveFailure::kNone);
  EXPECT_EQ(ClassifySaveError(std::make_error_code(std::errc::not_supported)),
            SaveFailure::kNotAFile);
}

#ifdef _WIN32
// A book another program holds open (without letting it be deleted, as editors and scanners
// often do): Windows answers the replace with "access denied", and the save names the real cause.
TEST(ClassifySaveErrorTest, ABookHeldOpenElsewhereIsInUseNotAPermissionProblem) {
  test::TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  AppSettings settings;
  DiskState disk;
  ASSERT_TRUE(SaveDataFile(path, settings, {}, disk).ok());
  const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  settings.login_password = "new";
  const SaveResult result = SaveDataFile(path, settings, {}, disk);
  ::CloseHandle(held);
  EXPECT_EQ(result.failure, SaveFailure::kInUse) << result.error.value();
  EXPECT_EQ(test::ReadBytes(path), RenderDataFile(AppSettings(), {}));
}
#endif

}  // namespace
}  // namespace varnelle
