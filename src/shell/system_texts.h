#pragma once

#include <string_view>

#include "version.h"

// The program's own texts, written here once in readable form. They reach memory as GBK through
// ToGbk (text_codec.h); "\r\n" is CR LF and the full-width "：" and "！" differ from ":" and "!".
namespace varnelle::texts {

inline constexpr std::u16string_view kWindowCaption = u"Varnelle v" VARNELLE_VERSION_UTF16;

// Panel keys taken by ShowPanel.
inline constexpr std::u16string_view kPanelSetPassword = u"设置密码";
inline constexpr std::u16string_view kPanelLogin = u"登录";
inline constexpr std::u16string_view kPanelData = u"数据";
inline constexpr std::u16string_view kPanelEditor = u"增修";

// A line of the entry list: full-width colons, two spaces before the second and third label.
inline constexpr std::u16string_view kListPlatformLabel = u"平台：";
inline constexpr std::u16string_view kListAccountLabel = u"  账号：";
inline constexpr std::u16string_view kListPasswordLabel = u"  密码：";

// The captions of the boxes that say what book_texts (texts/book_texts.h) words: a failed save,
// leftovers of a stopped save kept, a copy kept, a version the history could not take, a file
// that cannot be used.
inline constexpr std::u16string_view kSaveFailedCaption = u"保存失败";
inline constexpr std::u16string_view kLeftoverKeptCaption = u"发现未完成的保存";
inline constexpr std::u16string_view kCopyKeptCaption = u"已保留原文件";
inline constexpr std::u16string_view kHistoryNotKeptCaption = u"未能保存历史版本";
inline constexpr std::u16string_view kFatalCaption = u"数据文件损坏";  // a negative record count
inline constexpr std::u16string_view kFatalUnreadableCaption = u"无法读取数据文件";

// A save at close that failed: the window stays until the user chooses.
inline constexpr std::u16string_view kCloseSaveFailedIntro = u"条目未能保存到数据文件：\r\n";
inline constexpr std::u16string_view kCloseSaveFailedChoices =
    u"\r\n\r\n重试：再保存一次。\r\n另存为…：把密码本写到您选择的文件中。\r\n"
    u"放弃更改并退出：自上次保存以来的更改将丢失。";
inline constexpr std::u16string_view kRetryButton = u"重试";
inline constexpr std::u16string_view kSaveAsButton = u"另存为…";
inline constexpr std::u16string_view kDiscardButton = u"放弃更改并退出";
inline constexpr std::u16string_view kDiscardCaption = u"放弃更改";
inline constexpr std::u16string_view kDiscardConfirm =
    u"确定放弃自上次保存以来的所有更改并退出吗？\r\n这些更改将无法找回。";
// The find box over the entry list: how many entries show, of how many.
inline constexpr std::u16string_view kFindCount = u"找到 %1 条 / 共 %2 条";

// Closing while the editor holds typed text that was never confirmed (caption kDiscardCaption).
inline constexpr std::u16string_view kDiscardEditConfirm = u"放弃正在编辑的内容并退出？";
inline constexpr std::u16string_view kSaveAsCaption = u"另存为";
inline constexpr std::u16string_view kSaveAsFilter = u"数据文件 (*.ini);;所有文件 (*)";
inline constexpr std::u16string_view kSavedAsCaption = u"已另存为";
inline constexpr std::u16string_view kSavedAs = u"密码本已另存为：\r\n";
inline constexpr std::u16string_view kSavedAsTail = u"\r\n程序旁的数据文件未被改动。";

// Another copy of the program has this book open: a second writer would undo its changes.
inline constexpr std::u16string_view kOpenElsewhereCaption = u"密码本已打开";
inline constexpr std::u16string_view kOpenElsewhere =
    u"这个密码本已在另一个窗口中打开，请切换到那个窗口。\r\n"
    u"同一个密码本同时只能在一个窗口中修改，以免互相覆盖。\r\n"
    u"本窗口将关闭，数据文件未被改动。";

// Password setup, login and the hint. The maker's contact number is written into both texts. It
// starts with 0, which no QQ account does, so nobody who forgot a password is sent to a stranger.
inline constexpr std::u16string_view kMakerContact = u"020200920";
inline constexpr std::u16string_view kSetPasswordCaption = u"警告！";
inline constexpr std::u16string_view kSetPasswordIntro =
    u"请核对您要设置的密码！\r\n请务必记住密码！\r\n如果忘记密码请联系作者解密！\r\nQQ:";
inline constexpr std::u16string_view kSetPasswordTail = u"\r\n\r\n将设置密码为：";
inline constexpr std::u16string_view kForgotPasswordHint =
    u"如果忘记密码请联系作者解密！\r\n    QQ:";

// The copy commands: the labels put on the clipboard with the fields, and the notices.
inline constexpr std::u16string_view kClipAccountLabel = u"账号:";
inline constexpr std::u16string_view kClipPasswordLabel = u" 密码:";
inline constexpr std::u16string_view kClipPlatformLabel = u"平台:";
inline constexpr std::u16string_view kClipAccountAfterLabel = u" 账号:";
inline constexpr std::u16string_view kClipNoteLabel = u" 备注:";
inline constexpr std::u16string_view kCopiedAccount = u"账号 已复制至剪切板！";
inline constexpr std::u16string_view kCopiedPassword = u"密码 已复制至剪切板！";
inline constexpr std::u16string_view kCopiedAccountAndPassword = u"账号+密码 已复制至剪切板！";
inline constexpr std::u16string_view kCopiedEverything = u"当前选项所有信息已复制至剪切板！";
inline constexpr std::u16string_view kCopyFailed = u"复制失败！";
// The editor's password box's own menu.
inline constexpr std::u16string_view kGeneratePassword = u"生成随机密码";
inline constexpr std::u16string_view kNoRandomSource = u"无法从系统取得随机数，没有生成密码。";

// The editor and deletion.
inline constexpr std::u16string_view kEditorAddCaption = u"新增";
inline constexpr std::u16string_view kEditorModifyCaption = u"修改";
inline constexpr std::u16string_view kEditConfirmCaption = u"警告";
// Before a confirmation that would keep a text in which some characters cannot be kept on this
// system: they show, and are kept, as "?".
inline constexpr std::u16string_view kCharactersNotKept =
    u"注意：有些字符（例如表情符号）在这台电脑上无法保存，下面显示为“?”的地方将按“?”保存。\r\n\r\n";
inline constexpr std::u16string_view kEditConfirmIntro = u"是否修改信息内容为以下：\r\n\r\n";
inline constexpr std::u16string_view kEditPlatformLabel = u"平台：";
inline constexpr std::u16string_view kEditAccountLabel = u"\r\n账号：";
inline constexpr std::u16string_view kEditPasswordLabel = u"\r\n密码：";
inline constexpr std::u16string_view kEditNoteLabel = u"\r\n备注：";
inline constexpr std::u16string_view kDeleteConfirmCaption = u"警告！";
inline constexpr std::u16string_view kDeleteConfirmIntro = u"是否删除以下数据：\r\n\r\n";
inline constexpr std::u16string_view kDeletePlatformLabel = u"平台:";
inline constexpr std::u16string_view kDeleteAccountLabel = u"\r\n账号:";
inline constexpr std::u16string_view kDeletePasswordLabel = u"\r\n密码:";
inline constexpr std::u16string_view kDeleteNoteLabel = u"\r\n备注:";
inline constexpr std::u16string_view kDeleted = u"删除成功！";
inline constexpr int kPauseAfterEditMs = 1000;

}  // namespace varnelle::texts
