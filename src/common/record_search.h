#pragma once

#include <string_view>

#include "common/account_record.h"

namespace varnelle {

// Whether `needle` (GBK) stands in the entry's platform, account or note as whole characters,
// with ASCII letters compared without regard to case and the euro sign matching in either form
// (A2 E3, or 0x80 as older versions wrote it). The password is not searched, so a search shows
// nothing about it. The empty needle matches every entry.
bool RecordMatches(const AccountRecord& record, std::string_view needle);

}  // namespace varnelle
