#pragma once

#include <string_view>

// What the window and the command-line companion both say about a book: a save done or failed
// and why, the lock, leftovers of a stopped save, kept copies, the history, a file that cannot be
// used, a wrong password. Written here once in readable form; they reach memory as GBK through
// ToGbk (text_codec.h). "\r\n" is CR LF; full-width and half-width punctuation differ.
namespace varnelle::book_texts {

// After a save: the window's notice or the companion's line when it worked, and the first line
// of what is said when it did not.
inline constexpr std::u16string_view kSaveDone = u"保存数据完成！";
inline constexpr std::u16string_view kSaveFailed = u"保存数据失败！";

// Second line of kSaveFailed: why, in plain words.
inline constexpr std::u16string_view kReasonTargetIsFolder = u"数据文件的位置被同名文件夹占用。";
inline constexpr std::u16string_view kReasonNotAFile = u"数据文件的位置上不是普通文件。";
inline constexpr std::u16string_view kReasonNoPermission = u"没有写入数据文件所在文件夹的权限。";
inline constexpr std::u16string_view kReasonDiskFull = u"磁盘空间不足。";
inline constexpr std::u16string_view kReasonInUse = u"数据文件正被其他程序占用。";
inline constexpr std::u16string_view kReasonCannotCheck =
    u"无法读取现有的数据文件，为免覆盖其中的内容，未作改动。";
inline constexpr std::u16string_view kReasonBackupFailed =
    u"无法保留现有数据文件的副本，原文件未被改动。";
inline constexpr std::u16string_view kReasonOther = u"写入文件时出错。";
inline constexpr std::u16string_view kReasonReadOnlyFile =
    u"数据文件被设为“只读”，无法替换。请在文件的属性中取消“只读”后再试。";

// The one-writer lock could not be taken, for a reason other than another holder: nothing is
// written without it. The reason follows.
inline constexpr std::u16string_view kCannotLock = u"无法锁定密码本：";
inline constexpr std::u16string_view kLockNotSupported = u"所在的磁盘或文件系统不支持文件锁。";
inline constexpr std::u16string_view kLockRefused = u"系统拒绝了锁定请求。";

// A save that was stopped (a crash, a power cut) left a whole book under a staging name; it was
// kept, and the user is told where and how to bring its entries in.
inline constexpr std::u16string_view kLeftoverKept =
    u"上次保存没有完成（程序可能被意外关闭或断电），留下了一份完整的密码本，"
    u"其中可能有最新的改动。\r\n为不丢失任何内容，它已保留为：\r\n";
inline constexpr std::u16string_view kLeftoverMergeHint =
    u"\r\n可以用命令行程序把其中本密码本没有的条目合并进来：\r\nvarnelle-cli merge ";

// Copies a save kept of bytes it was about to replace, each told with the copy's place.
inline constexpr std::u16string_view kNotUnderstoodKept =
    u"数据文件中有本程序无法完全识别的内容。\r\n为不丢失任何内容，替换前已把原文件原样保留为：\r\n";
inline constexpr std::u16string_view kOtherVersionKept =
    u"数据文件在本窗口打开期间被其他程序（例如同步软件或编辑器）改动过。\r\n"
    u"为不丢失任何内容，那个版本已保留为：\r\n";

// A save that replaced the book but could not keep the book as it was in its history folder
// ("数据.历史"): the change is saved, the earlier version is not there to go back to.
inline constexpr std::u16string_view kHistoryNotKept = u"未能保存历史版本：";
inline constexpr std::u16string_view kHistoryNotKeptTail =
    u"\r\n这次的改动已经保存，但改动前的密码本没有留作历史版本，以后无法恢复到它。\r\n"
    u"历史文件夹：";
inline constexpr std::u16string_view kHistoryReasonNotAFolder =
    u"历史文件夹的位置上是一个文件，不是文件夹。";
inline constexpr std::u16string_view kHistoryReasonNoPermission = u"没有写入历史文件夹的权限。";
inline constexpr std::u16string_view kHistoryReasonInUse = u"历史文件夹中的文件正被其他程序占用。";

// A data file that cannot be used: corrupt (a negative record count), unreadable, not a file.
// Nothing is written.
inline constexpr std::u16string_view kFatalNegativeCount =
    u"数据文件已损坏：记录数为负数，无法读取。\r\n程序将退出，数据文件保持原样，未作任何改动。";
inline constexpr std::u16string_view kFatalUnreadable =
    u"数据文件存在，但无法读取：可能没有读取权限，或正被其他程序占用。\r\n"
    u"程序将退出，数据文件保持原样，未作任何改动。";
inline constexpr std::u16string_view kFatalNotAFile =
    u"数据文件的位置上不是普通文件，无法读取。\r\n程序将退出，未作任何改动。";

// The system cannot convert the program's texts at all: both programs stop before touching a file.
inline constexpr std::u16string_view kNoTextConversion =
    u"缺少 GB18030 文字编码支持，程序无法运行。";

// The login password typed does not match.
inline constexpr std::u16string_view kWrongPassword = u"密码错误!";

}  // namespace varnelle::book_texts
