#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/account_record.h"
#include "store/data_file.h"

namespace varnelle {

// "保存数据失败！" with the reason on a second line.
Text SaveFailedMessage(const SaveResult& result);

// What a failed save at close says before the user chooses: the reason, then the three choices.
Text CloseSaveFailedMessage(const SaveResult& result);

// The boxes about copies the save kept, in order: the file it did not understand, the version
// someone else wrote. Each names the copy's place.
std::vector<Text> KeptCopyMessages(const SaveResult& result);

// "无法锁定密码本：" with the reason the lock could not be taken.
Text LockFailedMessage(const std::error_code& error);

// What the user is told of each leftover of a stopped save that was kept: where it is and how to
// merge it.
std::vector<Text> LeftoverMessages(const std::vector<std::filesystem::path>& kept);

// A path as the user's system writes it, as GBK text for a message.
Text PathForMessage(const std::filesystem::path& path);

}  // namespace varnelle
