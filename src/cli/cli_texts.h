/*
 * Holds every user-facing text of the command-line tool as inline constexpr UTF-16 string views,
 * so each file that includes the header shares one definition and no text is built at run time.
 * Texts with %1, %2 markers are filled by QString::arg once Say has made a QString of them, as
 * check_command.cpp does. The check findings instead carry named {placeholders}, which FindingLine
 * substitutes in one pass. The groups run from help, through prompts, labels and results, to
 * failures, import reasons, and the check verdicts, findings and leftover notes.
 */
#pragma once

#include <string_view>

// The command-line companion's own texts. Texts about the book that the window shows too (save
// failures, kept copies, a wrong password, a file that cannot be read) come from
// shell/system_texts.h, so both say the same thing.
namespace varnelle::cli_texts {

// The general help, as one text made by joining adjacent literals. Its exit statuses should agree
// with what the commands return. For check, it describes the three outcomes VerdictStatus chooses
// between.
inline constexpr std::u16string_view kHelp =
    u"用法：varnelle-cli [-f 数据文件] <命令> [选项] [参数]\n"
    u"\n"
    u"密码本的命令行工具。默认操作程序旁边的数据文件“数据.ini”，与窗口程序用的是同一个；\n"
    u"用 -f 指定另一个数据文件。\n"
    u"\n"
    u"查看：\n"
    u"  ls                    列出所有条目：编号、平台、账号（不显示密码）\n"
    u"  show <编号>           显示一个条目的四项内容；密码只在加 --show-password 时显示\n"
    u"  search <文字>         在平台、账号和备注中查找（英文字母不区分大小写）\n"
    u"修改（每次修改都立即保存，与窗口程序的保存方式相同）：\n"
    u"  add                   新增条目：--platform、--account、--note 给出各项，密码另行输入，\n"
    u"                        或用 --generate 随机生成\n"
    u"  edit <编号>           修改条目：只改给出的项；加 -p 输入新的条目密码，或用 --generate\n"
    u"                        随机生成\n"
    u"  rm <编号>             删除条目\n"
    u"  passwd                设置新的登录密码（输入两次）；数据文件不存在时新建一个密码本\n"
    u"迁移：\n"
    u"  export                导出全部条目：--format xml（KeePass 2 XML，KeePassXC、KeePass、\n"
    u"                        Bitwarden 都能导入）、--format csv（KeePassXC 的 CSV 格式）、\n"
    u"                        --format chrome（Chrome、Edge）或 --format bitwarden-json；\n"
    u"                        用 -o 文件 写入文件，否则写到标准输出\n"
    u"  import <文件>         导入 KeePass、KeePassXC、Bitwarden、LastPass、1Password、NordPass、\n"
    u"                        Proton Pass、Dashlane、Apple 密码 / Safari 或浏览器导出的密码文件；\n"
    u"                        与已有条目完全相同的条目跳过\n"
    u"  merge <另一个数据文件|版本名>\n"
    u"                        把另一份密码本（例如同步软件留下的冲突副本，或一个历史版本）中\n"
    u"                        本密码本没有的条目加进来；登录密码仍是本密码本的\n"
    u"历史版本（每次保存前，原来的密码本会完整地留在旁边的“数据.历史”文件夹中）：\n"
    u"  history               列出历史版本：版本名、保存时间、条目数、与前一个版本相比的变化\n"
    u"  restore <版本名>      把密码本恢复为这个历史版本（包括它的登录密码）；恢复前的密码本\n"
    u"                        也会留作历史版本，所以恢复可以撤销\n"
    u"密码的好坏：\n"
    u"  generate              生成一个随机密码并单独输出一行（不需要密码本）\n"
    u"  audit                 检查条目密码：空密码、多个条目共用的密码、容易被猜出的弱密码，\n"
    u"                        以及登录密码的强度；不显示任何密码\n"
    u"检查：\n"
    u"  check                 不需要密码，检查数据文件：每个值能否解开、条目数与记录是否相符、\n"
    u"                        文件是否与本程序写出的完全一致；有问题时逐行指出；\n"
    u"                        也列出未完成的保存留下的文件（数据.ini.new-…）\n"
    u"\n"
    u"全局选项：\n"
    u"  -f, --file <数据文件>  要操作的数据文件（默认是程序旁边的“数据.ini”）\n"
    u"  --password-stdin      不在终端询问，而是从标准输入逐行读取每个要输入的密码，\n"
    u"                        顺序与询问的顺序相同（先是登录密码），供脚本使用\n"
    u"  -h, --help            显示帮助；“varnelle-cli <命令> --help”显示该命令的帮助\n"
    u"  -v, --version         显示版本\n"
    u"\n"
    u"查看或修改条目的命令都先要求输入登录密码，与窗口程序一样。\n"
    u"\n"
    u"请注意：数据文件中的值只是用程序内置的固定密钥做了混淆，并不是加密；登录密码只是一道门，\n"
    u"不是一把锁。任何拿到数据文件和本程序（或其源代码）的人都能读出全部条目，check 命令不用\n"
    u"密码就能读取整个文件。请把数据文件放在只有您能访问的地方。导出的 XML 和 CSV 文件中密码是\n"
    u"明文，用完请删除。\n"
    u"\n"
    u"在电子表格中打开导出的 CSV 而不让中文变成乱码：它是 UTF-8 编码。Excel 中请用“数据”→\n"
    u"“从文本/CSV”，文件原始格式选“65001: Unicode (UTF-8)”，不要直接双击打开；LibreOffice\n"
    u"打开时在“字符集”中选“Unicode (UTF-8)”。\n"
    u"\n"
    u"退出状态：0 成功；1 失败（密码错误、文件无法读写、编号不存在等，原因写在标准错误上）；\n"
    u"2 命令或选项用错。check 另有：1 数据文件能打开但有问题；3 数据文件无法打开或不是密码本。\n";

// Per-command help: a usage line and what the options do.
inline constexpr std::u16string_view kHelpLs =
    u"用法：varnelle-cli ls\n列出所有条目：编号、平台、账号（不显示密码）。\n";
// Per-command help, shown by “varnelle-cli <命令> --help” as kHelp says; each text begins with its
// own usage line.
inline constexpr std::u16string_view kHelpShow =
    u"用法：varnelle-cli show <编号> [--show-password]\n"
    u"显示一个条目的平台、账号、密码和备注。\n"
    u"  --show-password       显示密码（默认隐藏）\n";
inline constexpr std::u16string_view kHelpSearch =
    u"用法：varnelle-cli search <文字>\n"
    u"列出平台、账号或备注中含有这段文字的条目（英文字母不区分大小写；不查找密码）。\n";
// States the line order under --password-stdin for add: the login password first, then the entry
// password, the same order in which the prompts are asked.
inline constexpr std::u16string_view kHelpAdd =
    u"用法：varnelle-cli add [--platform 平台] [--account 账号] [--note 备注]\n"
    u"                       [--generate [生成选项] [--show-password]]\n"
    u"新增一个条目并立即保存。条目密码在提示后输入，不会显示；加 --password-stdin 时\n"
    u"从标准输入读取（第一行是登录密码，第二行是条目密码）。\n"
    u"  --generate            不输入条目密码，而是随机生成一个（生成选项见 generate --help）\n"
    u"  --show-password       输出生成的密码（只输出这一次）\n";
inline constexpr std::u16string_view kHelpEdit =
    u"用法：varnelle-cli edit <编号> [--platform 平台] [--account 账号] [--note 备注]\n"
    u"                       [-p | --generate [生成选项] [--show-password]]\n"
    u"修改一个条目并立即保存；没有给出的项保持原样。\n"
    u"  -p, --password-prompt 输入新的条目密码（不会显示）\n"
    u"  --generate            把条目密码换成随机生成的（生成选项见 generate --help）\n"
    u"  --show-password       输出生成的密码（只输出这一次）\n";
// The length range 8 to 128 given here is the one kBadLength names. The symbol set is written out
// in full, with its quote and backslash escaped in the literal.
inline constexpr std::u16string_view kHelpGenerate =
    u"用法：varnelle-cli generate [--length 长度] [--symbols] [--no-upper] [--no-lower]\n"
    u"                            [--no-digits] [--no-look-alikes]\n"
    u"用系统的安全随机数生成一个密码，单独输出一行，便于脚本使用。默认 16 个字符，\n"
    u"由大写字母、小写字母和数字组成，每种至少一个；每个字符在可用字符中等可能地选取。\n"
    u"  --length 长度         密码长度，8 到 128\n"
    u"  --symbols             也用标点符号 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\n"
    u"  --no-upper            不用大写字母\n"
    u"  --no-lower            不用小写字母\n"
    u"  --no-digits           不用数字\n"
    u"  --no-look-alikes      不用容易看错的字符：0 O o 1 l I |\n"
    u"这些选项也可以与 add --generate、edit --generate 一起用。\n";
// The audit's exit statuses differ from check's: here 1 means problems were found or the audit
// could not finish.
inline constexpr std::u16string_view kHelpAudit =
    u"用法：varnelle-cli audit\n"
    u"输入登录密码后，检查密码本中所有条目的密码，只报告条目的编号、平台和账号，\n"
    u"不显示任何密码：\n"
    u"  空密码                条目没有密码\n"
    u"  共用的密码            同一个密码用在多个条目上：一个网站泄露，其余的也跟着危险\n"
    u"  弱密码                按 zxcvbn 的估计（常见密码、单词、人名、键盘排列、日期、重复、\n"
    u"                        顺序，以及条目自己的平台和账号），攻击者每秒猜一万次（网站用\n"
    u"                        慢哈希保存的密码泄露后的离线猜测）时，三年左右之内就能猜出；\n"
    u"                        从最弱的开始列出，并说明大约多久能猜出\n"
    u"最后给出登录密码的强度。注意：登录密码只挡住窗口和本工具，并不加密数据文件；\n"
    u"拿到数据文件的人不需要它就能读出全部条目。\n"
    u"退出状态：0 没有发现问题；1 发现了问题（或无法完成检查）；2 用法错误。\n";
// Removing an entry renumbers the later ones, so a number taken from an earlier ls can name a
// different entry after rm.
inline constexpr std::u16string_view kHelpRm =
    u"用法：varnelle-cli rm <编号>\n删除一个条目并立即保存；后面条目的编号依次减一。\n";
inline constexpr std::u16string_view kHelpPasswd =
    u"用法：varnelle-cli passwd\n"
    u"设置新的登录密码：先输入现在的登录密码，再输入两次新密码。数据文件不存在时，\n"
    u"新建一个空的密码本，只需输入两次新密码。\n";
// Promises that -o never overwrites an existing file; kOutputExists is the refusal for that case.
inline constexpr std::u16string_view kHelpExport =
    u"用法：varnelle-cli export [--format xml|csv|chrome|bitwarden-json] [-o 文件]\n"
    u"导出全部条目（UTF-8 编码）。平台作为标题（Title），账号作为用户名（UserName），\n"
    u"密码作为密码（Password），备注作为备注（Notes）。\n"
    u"  --format xml          KeePass 2 XML（默认）：keepassxc-cli import、KeePass 和 Bitwarden\n"
    u"                        都能导入\n"
    u"  --format csv          KeePassXC 的 CSV "
    u"格式：\"Group\",\"Title\",\"Username\",\"Password\",...\n"
    u"  --format chrome       Chrome、Edge 的密码 CSV：name,url,username,password,note；网址取\n"
    u"                        备注中“网址：”一行，或本身是 http(s) 网址的平台；没有网址的\n"
    u"                        条目，浏览器导入时会跳过\n"
    u"  --format bitwarden-json\n"
    u"                        Bitwarden 的 JSON（不加密）导出格式，Bitwarden 能导入\n"
    u"  -o, --output <文件>   写入这个新文件（已有的文件不会被覆盖）；默认写到标准输出\n"
    u"导出的文件中密码是明文，用完请删除。CSV 在 Excel 中请用“数据”→“从文本/CSV”并选\n"
    u"“65001: Unicode (UTF-8)”打开，LibreOffice 中字符集选“Unicode (UTF-8)”。\n";
// Promises that a file not read whole leaves the book unchanged and that messages quote nothing
// from the file. The import reasons below name lines and column counts, not contents.
inline constexpr std::u16string_view kHelpImport =
    u"用法：varnelle-cli import [--encoding <编码>] <文件>\n"
    u"导入另一个密码软件导出的文件，按标题行的列自动识别格式：\n"
    u"  KeePass 2 XML（未加密的 XML 导出）、KeePass 1.x CSV、KeePassXC CSV、Bitwarden CSV 和\n"
    u"  Bitwarden JSON（不加密的导出）、\n"
    u"  LastPass CSV、1Password CSV（4、7、8 版）、NordPass CSV、Proton Pass CSV、\n"
    u"  Dashlane CSV、Apple 密码 / Safari CSV、Firefox CSV，以及 Chrome、Edge、360、QQ、\n"
    u"  搜狗等 Chromium 内核浏览器导出的密码 CSV。\n"
    u"标题或名称作为平台；网址、TOTP、文件夹、标签和其他没有别处可放的字段写进备注，每项\n"
    u"一行，前面是它的列名。文件夹行（NordPass）、卡片和身份信息（NordPass、Proton Pass、\n"
    u"Bitwarden JSON）不是登录条目，不导入，会说明有几行。比标题行字段少的行，缺的字段按\n"
    u"空白导入；字段多的行，多出的字段放进备注；都会说明是哪几行。与密码本中已有条目四项完全\n"
    u"相同的条目跳过；文件中重复的条目只导入一次。\n"
    u"文件不能完整读取时，密码本不作任何改动。出错信息中不会出现文件里的内容。\n"
    u"\n"
    u"  --encoding <编码>     文件既不是 UTF-8 也不是 UTF-16 时，用这个编码读它，例如\n"
    u"                        --encoding GB18030（中文 Windows 上 Excel 保存的 CSV）、Big5、\n"
    u"                        Windows-1252；不给出时不猜测，读不了就不导入。\n";
// A version name and a file name can be the same; the text says the file then wins.
inline constexpr std::u16string_view kHelpMerge =
    u"用法：varnelle-cli merge <另一个数据文件|版本名>\n"
    u"把另一份密码本中本密码本没有的条目加到末尾，逐条列出，然后保存。另一份密码本只读不写；\n"
    u"它的登录密码与本密码本不同时，还要输入它的登录密码。登录密码仍是本密码本的。\n"
    u"也可以给出一个历史版本的名字（见“varnelle-cli history”，例如 20261212-231544），\n"
    u"用来找回被删除的条目；有同名的文件时，以文件为准。\n";
// The retention figures here (20 versions, daily within 30 days, 50 MB, newest always kept) and
// the +/-/~ counting are promises to the user about the history code.
inline constexpr std::u16string_view kHelpHistory =
    u"用法：varnelle-cli history\n"
    u"列出密码本的历史版本，最新的在前，每行：版本名、保存时间、条目数、与前一个版本相比的\n"
    u"变化。变化写作“+新增 -删除 ~修改”的条目数：平台和账号都相同、密码或备注不同的条目算\n"
    u"修改；改了平台或账号的条目算删除一条、新增一条；只是顺序不同不算变化。第一行“当前”是\n"
    u"现在的密码本，与最新的历史版本相比。\n"
    u"\n"
    u"每次保存替换密码本之前，原来的密码本会完整地留在旁边的“数据.历史”文件夹中（以它的\n"
    u"保存时间命名，例如 20261212-231544.ini），每个版本都是窗口程序能打开的数据文件。\n"
    u"保留规则：最近 20 个版本全部保留；更早的，最近 30 天里每天保留当天最后一个版本；总共\n"
    u"不超过 50 MB，超出时先删除最早的版本。最新的一个版本总是保留，即使它自己就超过 50 MB。\n"
    u"\n"
    u"用“varnelle-cli restore <版本名>”恢复整个版本；只想找回被删除的条目时，用\n"
    u"“varnelle-cli merge <版本名>”。\n";
// Restore asks the version's own login password when it differs, and refuses when the current book
// cannot first be kept; kRestoreNotKept is that refusal.
inline constexpr std::u16string_view kHelpRestore =
    u"用法：varnelle-cli restore <版本名>\n"
    u"把密码本恢复为这个历史版本（版本名见“varnelle-cli history”，例如 20261212-231544）。\n"
    u"恢复的是整个版本，包括它的登录密码：恢复以后，要用那个版本的登录密码登录。它的登录密码\n"
    u"与现在的不同时，还要输入它的登录密码，以免恢复出一个您打不开的密码本。\n"
    u"恢复前的密码本会先留作一个新的历史版本，所以恢复可以撤销：对那个版本再用一次 restore。\n"
    u"现在的密码本无法留作历史版本时，不作恢复，密码本保持原样。\n"
    u"只想找回一两个被删除的条目时，请用“varnelle-cli merge <版本名>”。\n";
// Spells out what check's leftover listing reports: a whole, different book is kept aside on the
// next open, the rest are deleted, and check itself changes nothing.
inline constexpr std::u16string_view kHelpCheck =
    u"用法：varnelle-cli check\n"
    u"不需要密码，检查数据文件。完好时只输出一行；否则逐行列出问题。\n"
    u"退出状态：0 完好；1 能打开，但与本程序写出的不完全一致（窗口程序第一次保存前会原样\n"
    u"保留一份副本）；3 无法打开或不是密码本。\n"
    u"旁边若有未完成的保存留下的文件（数据.ini.new-…），逐个列出它是什么，以及下次打开密码本时\n"
    u"会怎样处理（完整且不同的密码本会保留为“数据.未完成的保存-…”，其余的删除）；check 本身\n"
    u"不改动任何文件。\n";

// Prompts, written to standard error so that standard output stays what was asked for.
inline constexpr std::u16string_view kAskLoginPassword = u"登录密码：";
// Each prompt is asked in turn. With --password-stdin each one uses one input line in the same
// order, so a script must give its lines in prompt order.
inline constexpr std::u16string_view kAskEntryPassword = u"条目密码：";
inline constexpr std::u16string_view kAskNewLoginPassword = u"新的登录密码：";
// Asked after kAskNewLoginPassword; kPasswordsDiffer is the text for when the two do not match.
inline constexpr std::u16string_view kAskNewLoginPasswordAgain = u"再输入一次新的登录密码：";
// For merge and restore, where another book or a history version has its own login password.
inline constexpr std::u16string_view kAskOtherLoginPassword = u"另一个密码本的登录密码：";
inline constexpr std::u16string_view kAskVersionLoginPassword = u"这个版本的登录密码：";

// Labels of `show`, as the editor names the fields.
inline constexpr std::u16string_view kShowPlatform = u"平台：";
inline constexpr std::u16string_view kShowAccount = u"账号：";
inline constexpr std::u16string_view kShowPassword = u"密码：";
inline constexpr std::u16string_view kShowNote = u"备注：";
// Shown by show in place of the password unless --show-password is given.
inline constexpr std::u16string_view kPasswordHidden = u"（已隐藏，加 --show-password 显示）";

// Results.
inline constexpr std::u16string_view kNoEntries = u"密码本中没有条目。";
inline constexpr std::u16string_view kNothingFound = u"没有找到。";
// %1 is the entry's number, counted from 1 as in ls.
inline constexpr std::u16string_view kAdded = u"已新增第 %1 条。";
inline constexpr std::u16string_view kEdited = u"已修改第 %1 条。";
// Two markers: %1 the removed entry's number, %2 the text that follows it.
inline constexpr std::u16string_view kRemoved = u"已删除第 %1 条：%2";
inline constexpr std::u16string_view kPasswordChanged = u"登录密码已更改。";
inline constexpr std::u16string_view kBookCreated = u"已新建密码本：%1";
// %1 the count of entries, %2 where they went; the line break keeps the plaintext warning on its
// own line.
inline constexpr std::u16string_view kExported =
    u"已导出 %1 条到：%2\n文件中的密码是明文，用完请删除。";
// %2 sits where a field name reads naturally, in the form the kField texts have, e.g. 第 3 条的备注中.
inline constexpr std::u16string_view kExportDroppedCharacters =
    u"注意：第 %1 条的%2中有 XML 无法表示的控制字符，导出时已略去。";
// Three markers: the file, the number added, and the number skipped as exact copies of existing
// entries.
inline constexpr std::u16string_view kImported =
    u"已从 %1 导入：新增 %2 条，跳过 %3 条（与密码本中已有的条目完全相同）。";
// Counts entries in the file, not lines, unlike the row notes that follow.
inline constexpr std::u16string_view kImportLostCharacters =
    u"注意：文件中第 %1 个条目的%2中有密码本存不下的字符：NUL 已去掉，系统无法转换的字符"
    u"换成了“?”。";
inline constexpr std::u16string_view kImportedRepeated =
    u"文件中另有 %1 条与文件里前面的条目完全相同，只导入一次。";
inline constexpr std::u16string_view kImportedRecycled = u"回收站中的 %1 条没有导入。";
inline constexpr std::u16string_view kImportedEmptyEntries = u"%1 个条目四项都是空的，没有导入。";
inline constexpr std::u16string_view kImportedNotEntries =
    u"%1 行不是登录条目（文件夹、卡片、身份等），没有导入。";
// %1 is a list of line numbers, joined with kLineListSeparator and, when long, ended with
// kLineListMore.
inline constexpr std::u16string_view kImportedShortRows =
    u"第 %1 行的字段比标题行少，缺的字段按空白导入。";
inline constexpr std::u16string_view kImportedLongRows =
    u"第 %1 行的字段比标题行多，多出的字段放进了备注。";
// Joins line numbers in a message; more than a few end with "等 N" (lines in all).
inline constexpr std::u16string_view kLineListSeparator = u"、";
inline constexpr std::u16string_view kLineListMore = u" 等 %1";
// Where the added entries are: by number only, as no text of an entry is shown unasked.
inline constexpr std::u16string_view kMergeAddedOne = u"新增的是第 %1 条，可用 show %1 查看。";
// kMergeAddedOne above uses %1 twice. arg replaces every copy of the lowest marker, so entry 5
// gives 新增的是第 5 条，可用 show 5 查看。 Here %1 and %2 are the first and last new numbers.
inline constexpr std::u16string_view kMergeAddedRange = u"新增的是第 %1 至 %2 条，可用 ls 查看。";
// %1 is the number added, %2 the number this book already had.
inline constexpr std::u16string_view kMerged = u"合并完成：新增 %1 条，%2 条本密码本中已有。";
// generate, add --generate, edit --generate
inline constexpr std::u16string_view kBadLength = u"密码长度必须是 8 到 128 之间的整数：%1";
// Given when every character class has been turned off, leaving nothing to draw from.
inline constexpr std::u16string_view kNoCharacterClass =
    u"去掉了所有字符种类，无法生成密码：请至少保留大写字母、小写字母、数字、符号中的一种。";
// Said when the system random source fails; the text tells the user no password was made.
inline constexpr std::u16string_view kNoRandomSource = u"无法从系统取得随机数，没有生成密码。";
inline constexpr std::u16string_view kGenerateWithPrompt = u"-p 与 --generate 不能同时使用。";
inline constexpr std::u16string_view kGeneratedPassword = u"生成的密码：%1";
// %1 is the option used without --generate, such as --length or --symbols.
inline constexpr std::u16string_view kGenerateOptionAlone = u"%1 只能与 --generate 一起使用。";
// audit
inline constexpr std::u16string_view kAuditEmpty = u"空密码：%1 条";
// %1 counts groups of entries that share one password, not entries; each group is then listed
// under kAuditReusedGroup.
inline constexpr std::u16string_view kAuditReused = u"多个条目共用的密码：%1 组";
inline constexpr std::u16string_view kAuditReusedGroup = u"  第 %1 条共用一个密码：";
inline constexpr std::u16string_view kAuditWeak = u"弱密码：%1 条（从最弱的开始）";
// Indentation marks the level: two spaces for an entry under a heading, four for an entry inside a
// reused group.
inline constexpr std::u16string_view kAuditEntry = u"  第 %1 条  %2";
inline constexpr std::u16string_view kAuditGroupEntry = u"    第 %1 条  %2";
// %3 is the guessing-time estimate, the kind of text the kCrack ladder below gives.
inline constexpr std::u16string_view kAuditWeakEntry = u"  第 %1 条  %2  —  %3";
inline constexpr std::u16string_view kAuditLogin = u"登录密码：%1";
inline constexpr std::u16string_view kAuditLoginEmpty = u"登录密码：空（任何人都能打开窗口）";
inline constexpr std::u16string_view kAuditLoginNote =
    u"（登录密码只挡住窗口和本工具，并不加密数据文件。）";
inline constexpr std::u16string_view kAuditClean =
    u"没有发现问题：%1 个条目的密码都不为空、互不相同，也都不弱。";
// The clean verdict for when no strength estimate is available, so it claims only the empty and
// shared checks.
inline constexpr std::u16string_view kAuditCleanUnrated =
    u"没有发现空密码或共用的密码（共 %1 个条目）。";
inline constexpr std::u16string_view kAuditNoEstimate =
    u"这个版本的程序没有密码强度估计，没有检查弱密码和登录密码的强度。";
inline constexpr std::u16string_view kAuditFound = u"共检查 %1 个条目，发现问题见上。";
// Seven steps from seconds to many years, in rising order of estimated guessing time; only the
// last one is called strong.
inline constexpr std::u16string_view kCrackSeconds = u"很弱：几秒内可被猜出";
inline constexpr std::u16string_view kCrackMinutes = u"很弱：几分钟内可被猜出";
inline constexpr std::u16string_view kCrackHours = u"弱：几小时内可被猜出";
inline constexpr std::u16string_view kCrackDays = u"弱：几天内可被猜出";
inline constexpr std::u16string_view kCrackMonths = u"较弱：几个月内可被猜出";
inline constexpr std::u16string_view kCrackYears = u"较弱：几年内可被猜出";
inline constexpr std::u16string_view kCrackLonger = u"强：估计要很多年才能猜出";
// Tells the user the book was left as it was because nothing new was found.
inline constexpr std::u16string_view kNothingNew = u"没有新条目，密码本未改动。";

// history: one line per version, fields separated by tabs; the change since the version before.
inline constexpr std::u16string_view kHistoryCurrent = u"当前";
// History fields are tab-separated, as the comment above says. kHistoryChanges prints 2 added, 1
// removed and 3 changed as +2 -1 ~3.
inline constexpr std::u16string_view kHistoryEntries = u"%1 条";
inline constexpr std::u16string_view kHistoryChanges = u"+%1 -%2 ~%3";
// Used in the change column for the oldest version, which has nothing before it, and for a pair
// that could not be compared.
inline constexpr std::u16string_view kHistoryOldest = u"（最早的版本）";
inline constexpr std::u16string_view kHistoryNoComparison = u"（无法比较）";
inline constexpr std::u16string_view kHistoryUnreadable = u"无法读取：%1";
// %1 is the history folder where kept copies will appear.
inline constexpr std::u16string_view kHistoryEmpty =
    u"还没有历史版本。每次保存替换密码本之前，原来的密码本会留一份在：%1";
inline constexpr std::u16string_view kHistoryTimeUnknown = u"（时间不明）";
inline constexpr std::u16string_view kHistoryNotUnderstood = u"（有本程序无法完全识别的内容）";
inline constexpr std::u16string_view kVersionNegativeCount = u"记录数为负数，文件已损坏。";

// restore.
inline constexpr std::u16string_view kRestored = u"已恢复历史版本 %1：现有 %2 条（恢复前 %3 条）。";
inline constexpr std::u16string_view kRestoredLoginPassword =
    u"登录密码也恢复为这个版本的了：以后请用这个版本的登录密码登录。";
// %1 appears twice and both copies take the same version name, so the printed undo command can be
// copied as it is.
inline constexpr std::u16string_view kRestoreUndo =
    u"恢复前的密码本已留作历史版本 %1；要撤销这次恢复，请用：varnelle-cli restore %1";

// Names of the formats in messages.
inline constexpr std::u16string_view kFormatKeePassXml = u"KeePass 2 XML";
// Format names go into messages as they are; they are product names and are not translated.
inline constexpr std::u16string_view kFormatKeePassXcCsv = u"KeePassXC CSV";
inline constexpr std::u16string_view kFormatBitwardenCsv = u"Bitwarden CSV";
inline constexpr std::u16string_view kFormatBrowserCsv =
    u"Chromium 内核浏览器（Chrome、Edge、360、QQ、搜狗）CSV";
inline constexpr std::u16string_view kFormatFirefoxCsv = u"Firefox CSV";
inline constexpr std::u16string_view kFormatLastPassCsv = u"LastPass CSV";
inline constexpr std::u16string_view kFormatNordPassCsv = u"NordPass CSV";
inline constexpr std::u16string_view kFormatProtonPassCsv = u"Proton Pass CSV";
inline constexpr std::u16string_view kFormatOnePasswordCsv = u"1Password CSV";
inline constexpr std::u16string_view kFormatAppleCsv = u"Apple 密码 / Safari CSV";
inline constexpr std::u16string_view kFormatDashlaneCsv = u"Dashlane CSV";
inline constexpr std::u16string_view kFormatKeePass1Csv = u"KeePass 1.x CSV";
inline constexpr std::u16string_view kFormatBitwardenJson = u"Bitwarden JSON";

// Field names in messages.
inline constexpr std::u16string_view kFieldPlatform = u"平台";
// Field names, in the order show lists them: platform, account, password, note.
inline constexpr std::u16string_view kFieldAccount = u"账号";
inline constexpr std::u16string_view kFieldPassword = u"密码";
inline constexpr std::u16string_view kFieldNote = u"备注";

// Failures, on standard error.
inline constexpr std::u16string_view kError = u"错误：";
// Failures go to standard error, as the comment above says, so standard output carries only
// results.
inline constexpr std::u16string_view kSeeHelp = u"用“varnelle-cli --help”查看用法。";
inline constexpr std::u16string_view kNoCommand = u"没有给出命令。";
inline constexpr std::u16string_view kUnknownCommand = u"没有“%1”这个命令。";
inline constexpr std::u16string_view kWrongArgumentCount = u"命令“%1”的参数个数不对。";
// %1 is the text given and %2 the entry count. For x in a book of 4 entries it reads “x”不是条目编号：请给出
// 1 到 4 之间的数字。
inline constexpr std::u16string_view kBadNumber = u"“%1”不是条目编号：请给出 1 到 %2 之间的数字。";
// For a number outside the book, e.g. 9 in a book of 4 entries: 没有第 9 条：密码本中有 4 条。
inline constexpr std::u16string_view kNoSuchEntry = u"没有第 %1 条：密码本中有 %2 条。";
inline constexpr std::u16string_view kNothingToEdit =
    u"没有要修改的内容：请用 --platform、--account、--note 或 -p 给出新内容。";
inline constexpr std::u16string_view kBadFormat =
    u"不认识的导出格式“%1”：请用 xml、csv、chrome 或 bitwarden-json。";
inline constexpr std::u16string_view kExportWithoutWebAddress =
    u"注意：有 %1 条没有网址（平台不是 http(s) 网址，备注中也没有“网址：”一行），"
    u"Chrome 和 Edge 导入时会跳过它们。";
// Points the user at passwd, which creates a book when the data file does not exist.
inline constexpr std::u16string_view kNoBook =
    u"找不到密码本：%1\n用“varnelle-cli passwd”新建一个，或用 -f 指定数据文件。";
// The text for a book held open for writing elsewhere; the command then changes nothing.
inline constexpr std::u16string_view kOpenElsewhereNothingChanged =
    u"这个密码本正在窗口程序（或另一个命令）中打开，为免互相覆盖，未作任何改动。\n"
    u"请先关闭那个窗口再试。";
// Given when a password must be asked and there is no terminal. It names --password-stdin as the
// way out.
inline constexpr std::u16string_view kNoTerminalForPassword =
    u"没有终端可以输入密码。在脚本中请加 --password-stdin，从标准输入逐行给出密码。";
// With --password-stdin, the input ran out before every asked password had its line.
inline constexpr std::u16string_view kPasswordInputEnded = u"标准输入中没有更多的密码行。";
// A text with characters this system cannot keep (where Windows converts only GBK: an emoji, a
// rare ideograph) is refused rather than kept with "?" in their place.
inline constexpr std::u16string_view kCharactersNotKept =
    u"%1 中有些字符（例如表情符号）在这台电脑上无法保存，会变成“?”；为免丢失，未作任何改动。";
// kCharactersNotKept above refuses, rather than storing '?', when this system cannot keep a
// character. Its %1 names the text that holds it.
inline constexpr std::u16string_view kThePassword = u"输入的密码";
// A line cut off partway is refused whole, and the text says nothing was changed.
inline constexpr std::u16string_view kPasswordInputFailed =
    u"读取密码时出错，输入在一行的中途中断；未作任何改动。";
inline constexpr std::u16string_view kPasswordsDiffer = u"两次输入的新密码不一致，登录密码未改变。";
// Export's -o only creates new files; this is the refusal when the name already exists.
inline constexpr std::u16string_view kOutputExists =
    u"文件已存在：%1\n为免覆盖，未写入。请换一个文件名，或先删除它。";
// %1 is the path and %2 the reason, on its own line.
inline constexpr std::u16string_view kOutputFailed = u"无法写入文件：%1\n%2";
inline constexpr std::u16string_view kStdoutFailed = u"无法写到标准输出。";
inline constexpr std::u16string_view kCannotReadFile = u"无法读取文件：%1\n%2";
// %2 is the file's size and %3 the limit, both in MB; the text gives memory use as the reason for
// the limit.
inline constexpr std::u16string_view kImportTooLarge =
    u"没有导入 %1：文件有 %2 MB，超过能导入的 %3 MB（读入时需要文件大小数倍的内存）。"
    u"密码本未作任何改动。";
inline constexpr std::u16string_view kImportOutOfMemory =
    u"没有导入 %1：内存不够读完这个文件。密码本未作任何改动。";
inline constexpr std::u16string_view kImportUnreadable =
    u"无法完整读取要导入的文件：%1\n%2\n密码本未作任何改动。";
inline constexpr std::u16string_view kOtherBookProblem = u"无法读取另一个密码本：%1\n%2";
inline constexpr std::u16string_view kChangeNotSaved = u"这次的改动没有写入数据文件。";
inline constexpr std::u16string_view kOtherWrongPassword = u"另一个密码本的密码错误!";
// The text says that neither a file nor a history version of that name was found.
inline constexpr std::u16string_view kOtherBookMissing =
    u"找不到另一个密码本：%1\n既没有这个文件，也没有这个名字的历史版本（用“varnelle-cli history”"
    u"查看）。";
inline constexpr std::u16string_view kNoSuchVersion =
    u"没有名为“%1”的历史版本。用“varnelle-cli history”查看有哪些版本。";
inline constexpr std::u16string_view kHistoryCannotList = u"无法读取历史文件夹：%1\n%2";
inline constexpr std::u16string_view kVersionUnreadable = u"无法读取历史版本 %1：%2";
inline constexpr std::u16string_view kVersionWrongPassword = u"这个版本的登录密码错误!";
// %1 is why the current book could not be kept; restore then makes no change.
inline constexpr std::u16string_view kRestoreNotKept =
    u"现在的密码本无法留作历史版本（%1），恢复后就找不回它了。为免丢失，没有恢复，密码本未改动。";

// Why an import file could not be read whole.
inline constexpr std::u16string_view kAtLine = u"第 %1 行：";
// kAtLine above also prefixes each check finding in FindingLine, so a change to it shows in both
// import and check output.
inline constexpr std::u16string_view kImportUnknownFormat =
    u"认不出文件格式：既不是 KeePass 2 XML，也不是认识的 CSV。认识的 CSV：KeePass 1.x、KeePassXC、"
    u"Bitwarden、LastPass、1Password、NordPass、Proton Pass、Dashlane、Apple 密码 / Safari、"
    u"Firefox，以及 Chrome、Edge、360、QQ、搜狗等 Chromium 内核浏览器。";
// %1 counts the header's columns, given in place of any content from the file.
inline constexpr std::u16string_view kImportHeaderColumns = u"标题行有 %1 列";
inline constexpr std::u16string_view kImportEmptyFile = u"文件是空的";
// Names likely encodings for common cases, since without --encoding the import does not guess.
inline constexpr std::u16string_view kImportBadEncoding =
    u"这里的字节不是文字：文件不是 UTF-8 或 UTF-16 编码，或者不是用 --encoding 指定的编码。"
    u"中文 Windows 上 Excel 保存的 CSV 多半是 GB18030（--encoding GB18030），繁体中文的多半是 "
    u"Big5，西文的多半是 Windows-1252。";
inline constexpr std::u16string_view kImportUnknownEncoding =
    u"不认识 --encoding 给出的编码名称。可以用的例如：GB18030、GBK、Big5、Windows-1252、"
    u"Shift_JIS。";
inline constexpr std::u16string_view kImportMalformedXml = u"XML 格式有误。";
inline constexpr std::u16string_view kImportMalformedJson = u"JSON 格式有误。";
// An external entity is refused rather than read as empty, so no entry changes without notice.
inline constexpr std::u16string_view kImportUnreadEntity =
    u"有一个值引用了保存在文件之外的实体，读不到它的内容；为免条目悄悄变样，没有导入。";
inline constexpr std::u16string_view kImportEncryptedExport =
    u"这是加了密码的导出文件，本程序无法读取。请在原来的软件中重新导出，选择不加密的格式"
    u"（Bitwarden：“.json”，不要选“.json (Encrypted)”）。";
inline constexpr std::u16string_view kImportProtectedValue =
    u"文件中有加密的值，解密所需的密钥不在文件里。请在原来的软件中导出未加密的 XML。";
// A field that opened with a quote and never closed it.
inline constexpr std::u16string_view kImportUnterminatedQuote = u"引号开始的字段没有结束。";

// Why a file the user named could not be read or written.
inline constexpr std::u16string_view kFileMissing = u"文件不存在。";
// Reasons for a file the user named; each ends with its own full stop, so it can stand on the line
// after a path.
inline constexpr std::u16string_view kFileFolder = u"这是一个文件夹。";
inline constexpr std::u16string_view kFileNotAFile = u"这不是普通文件。";
inline constexpr std::u16string_view kFileNoPermission = u"没有访问权限。";
inline constexpr std::u16string_view kFileDiskFull = u"磁盘空间不足。";
inline constexpr std::u16string_view kFileInUse = u"文件正被其他程序占用。";
// The fallback reason, with %1 the system error code.
inline constexpr std::u16string_view kFileOther = u"文件读写出错（系统错误代码 %1）。";

// check: the verdict, then one line for each finding. In the findings, {name} is a section or
// key name, {text} a value, {record} a record number, {count} the count, {n} a number of lines or
// records, {other} another line, {reason} why the file could not be read.
inline constexpr std::u16string_view kCheckSound = u"数据文件完好：%1，共 %2 条记录。";
// The markers are swapped in the text: %2, the record count, comes first and %1, the path, last.
// RunCheck's chained arg calls still fill the lowest marker first.
inline constexpr std::u16string_view kCheckDamaged =
    u"数据文件能打开（%2 条记录），但与本程序写出的不完全一致：%1";
// Printed after a damaged file's findings.
inline constexpr std::u16string_view kCheckDamagedTail =
    u"窗口程序或本工具下次保存前，会先把这个文件原样保留一份副本，不会丢失其中的内容。";
inline constexpr std::u16string_view kCheckNotABook = u"这不是密码本的数据文件：%1";
// Printed after the findings of a file that is not a book.
inline constexpr std::u16string_view kCheckNotABookTail =
    u"窗口程序会把它当作空的密码本打开，保存前会先原样保留一份副本。";
inline constexpr std::u16string_view kCheckCannotOpen = u"数据文件无法打开：%1";
// %1 is the number of findings beyond those listed; with 120 findings and 50 shown it reads 另有 70
// 处.
inline constexpr std::u16string_view kCheckMoreFindings = u"  ……另有 %1 处问题未列出。";
inline constexpr std::u16string_view kCheckWholeFile = u"整个文件：";
// A leftover of a stopped save beside the book, and what the next open does with it.
inline constexpr std::u16string_view kLeftoverFound = u"未完成的保存留下的文件：%1\n  %2";
// The whole, partial, same and empty notes match ClassifyLeftover's four kinds. The unreadable
// note is where NameLeftovers starts before any classification.
inline constexpr std::u16string_view kLeftoverWhole =
    u"是一份完整的密码本，与当前的不同；下次打开密码本时会保留为“数据.未完成的保存-…”并提示。";
inline constexpr std::u16string_view kLeftoverPartial = u"不完整；下次打开密码本时会删除。";
inline constexpr std::u16string_view kLeftoverSame =
    u"与当前的密码本相同；下次打开密码本时会删除。";
inline constexpr std::u16string_view kLeftoverEmpty = u"是空文件；下次打开密码本时会删除。";
inline constexpr std::u16string_view kLeftoverUnreadable = u"无法读取；会原样留着。";

// From here on, finding patterns use {name}, {text}, {record}, {count}, {n}, {other} and {reason}
// instead of %1. FindingLine never calls arg on them, so a % marker here would print as it is.
inline constexpr std::u16string_view kCheckMissing = u"找不到这个文件。";
inline constexpr std::u16string_view kCheckFolder = u"这个位置上是一个文件夹，不是数据文件。";
inline constexpr std::u16string_view kCheckNotAFile = u"这个位置上不是普通文件。";
// {reason} comes from the report's file error, the only field not taken from the finding itself.
inline constexpr std::u16string_view kCheckUnreadable = u"文件存在，但无法读取：{reason}";
inline constexpr std::u16string_view kCheckChangedWhileChecking =
    u"检查期间文件一直在被改动，无法判断。请稍后再试。";
inline constexpr std::u16string_view kCheckEmptyFile = u"文件是空的（0 字节）。";
inline constexpr std::u16string_view kCheckUtf16 =
    u"文件被另存为 UTF-16 编码（多半是编辑器所为）；能读取，但本程序写的是 GBK。";
inline constexpr std::u16string_view kCheckSavedAsUtf8 =
    u"文件被另存为 UTF-8 编码（多半是编辑器所为）；其中的中文节名和键名会认不出。";
// {n} counts all such lines and the finding sits at the first one, e.g. 有 3 行不是以 CR LF 结尾.
inline constexpr std::u16string_view kCheckLineEnds = u"有 {n} 行不是以 CR LF 结尾，这是第一处。";
inline constexpr std::u16string_view kCheckNoLineEndAtEnd =
    u"最后一行没有换行符，文件可能被截断了。";
inline constexpr std::u16string_view kCheckBlankLines = u"有 {n} 个空行，这是第一个；读取时跳过。";
inline constexpr std::u16string_view kCheckLinesBeforeFirstSection =
    u"第一个节之前有 {n} 行内容，不会被读取。";
inline constexpr std::u16string_view kCheckNoSettingsSection =
    u"没有 [配置] 节：记录数读作 0，登录密码读作空。";
inline constexpr std::u16string_view kCheckUnknownSection =
    u"[{name}] 不是本程序写的节，其中 {n} 行不会被读取。";
// Three fields: the section name, {other} for the line where it first appeared, and {n} for the
// lines skipped.
inline constexpr std::u16string_view kCheckDuplicateSection =
    u"[{name}] 节重复出现（第一次在第 {other} 行），这一节的 {n} 行被跳过。";
inline constexpr std::u16string_view kCheckEmptyRecordSection =
    u"[记录] 节中没有任何记录行；没有条目时本程序不写这一节。";
inline constexpr std::u16string_view kCheckUnknownKey = u"“{name}”不是本程序写的键，不会被读取。";
inline constexpr std::u16string_view kCheckNotARecordNumber =
    u"[记录] 中的“{name}”不是记录编号，不会被读取。";
inline constexpr std::u16string_view kCheckDuplicateKey =
    u"键“{name}”重复（第一次在第 {other} 行），这一行不会被读取。";
inline constexpr std::u16string_view kCheckNoEqualsSign = u"“{name}”这一行没有“=”，读作空值。";
inline constexpr std::u16string_view kCheckSpelledDifferently =
    u"“{name}”的写法与本程序写的不同（大小写、空白或多余的文字）。";
inline constexpr std::u16string_view kCheckQuotedValue = u"“{name}”的值带引号，读取时去掉引号。";
inline constexpr std::u16string_view kCheckOutOfOrder = u"“{name}”的位置与本程序写的顺序不同。";
inline constexpr std::u16string_view kCheckMissingKey = u"[配置] 中缺少“{name}”。";
inline constexpr std::u16string_view kCheckWrongVersion =
    u"软件版本是“{text}”，本程序写的是“0.9”。";
inline constexpr std::u16string_view kCheckValueDoesNotUnseal =
    u"“{name}”的值无法解开，读作空（记录数为 0，或登录密码为空）。";
// {text} is what the count unsealed to, and {count} the number it is read as.
inline constexpr std::u16string_view kCheckCountNotPlain =
    u"项目数解开后是“{text}”，不是普通的数字；读作 {count}。";
inline constexpr std::u16string_view kCheckNegativeCount =
    u"项目数是负数（{count}），窗口程序会拒绝打开这个文件。";
inline constexpr std::u16string_view kCheckFtpValue =
    u"“{name}”有值；本程序总是把它写成空的，也从不读取。";
inline constexpr std::u16string_view kCheckSealedDifferently =
    u"“{name}”的值能解开，但写法与本程序写出的不同。";
inline constexpr std::u16string_view kCheckRecordEmpty =
    u"第 {record} 条记录的值是空的，显示为空条目。";
inline constexpr std::u16string_view kCheckRecordDoesNotUnseal =
    u"第 {record} 条记录的值无法解开，显示为空条目。";
inline constexpr std::u16string_view kCheckRecordExtraPieces =
    u"第 {record} 条记录多于四段，第四段之后的内容读取时会丢失。";
inline constexpr std::u16string_view kCheckRecordFewSeparators =
    u"第 {record} 条记录只有 {n} 个分隔符，缺少的项读作空。";
inline constexpr std::u16string_view kCheckRecordCharactersRewritten =
    u"第 {record} 条记录含有旧版本写法的欧元符号（读作 €）或不完整的字符（读作 �），"
    u"保存时按本程序的写法写入。";
inline constexpr std::u16string_view kCheckRecordBeyondCount =
    u"第 {record} 条记录超出了项目数（{count}），不会被读取。";
// {record} appears twice; FindingLine fills each copy with the same number.
inline constexpr std::u16string_view kCheckRecordsMissing =
    u"项目数是 {count}，但记录最多只到第 {record} 条；按 {record} 条读取。";
// {record} is the first missing record and {n} how many; records 4 and 5 missing give 缺少从第 4 条起的 2
// 条记录.
inline constexpr std::u16string_view kCheckRecordGap =
    u"缺少从第 {record} 条起的 {n} 条记录，显示为空条目。";
// Unlike kCheckRecordGap, this case renumbers the present records from 1.
inline constexpr std::u16string_view kCheckRecordsClosedUp =
    u"大部分记录编号缺失，只按编号顺序显示现有的 {n} 条，编号从 1 重新开始。";
// Also the text FindingText falls back to for a kind outside its cases.
inline constexpr std::u16string_view kCheckOtherDifference =
    u"从这一行起，文件与本程序写出的内容不同。";

}  // namespace varnelle::cli_texts
