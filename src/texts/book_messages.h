#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/account_record.h"
#include "store/book.h"
#include "store/data_file.h"

namespace varnelle {

// "保存数据失败！" with the reason on a second line.
Text SaveFailedMessage(const SaveResult& result);

// Why a save failed, in plain words; a lock that could not be taken says so, with its reason.
Text SaveFailureReason(const SaveResult& result);

// The boxes about copies the save kept, in order: the file it did not understand, the version
// someone else wrote. Each names the copy's place.
std::vector<Text> KeptCopyMessages(const SaveResult& result);

// Why a book's file cannot be used (a negative count, unreadable, not a file), as both front ends
// say it; empty for any other outcome of opening a book.
Text LoadProblemMessage(OpenProblem problem);

// "无法锁定密码本：" with the reason the lock could not be taken.
Text LockFailedMessage(const std::error_code& error);

// What the user is told of each leftover of a stopped save that was kept: where it is and how to
// merge it.
std::vector<Text> LeftoverMessages(const std::vector<std::filesystem::path>& kept);

// When the save could not keep the book as it was in its history (result.history_error): the
// reason and the history folder of the book at `data_file`; empty when the version was kept or
// there was nothing to keep.
Text HistoryNotKeptMessage(const SaveResult& result, const std::filesystem::path& data_file);

// Why a version could not be kept in the history, in plain words.
Text HistoryFailureReason(const std::error_code& error);

// A path as the user's system writes it, as GBK text for a message.
Text PathForMessage(const std::filesystem::path& path);

}  // namespace varnelle
