#pragma once

#include <filesystem>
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

// A path as the user's system writes it, as GBK text for a message.
Text PathForMessage(const std::filesystem::path& path);

}  // namespace varnelle
