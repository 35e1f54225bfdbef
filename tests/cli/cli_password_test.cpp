// The care of passwords through the real varnelle-cli: generate, add and edit --generate, audit.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace varnelle::test {
namespace {

// The fixture adds nothing to CliTest; each test below works through its Cli, MakeBook and Entries
// helpers.
class CliPasswordTest : public CliTest {};

TEST_F(CliPasswordTest, GenerateGivesOneLineAndRefusesWhatMakesNoPassword) {
  const CliRun made = Cli({"generate"});
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_EQ(made.out.size(), 17U) << made.out;  // 16 characters and the line break
  EXPECT_EQ(made.out.back(), '\n');
  // A second run must print a different line, so the output cannot be fixed from run to run.
  EXPECT_NE(Cli({"generate"}).out, made.out);

  const CliRun longer = Cli({"generate", "--length", "40", "--symbols", "--no-look-alikes"});
  // 40 characters plus the line break make 41 bytes.
  EXPECT_EQ(longer.out.size(), 41U) << longer.out;
  EXPECT_EQ(longer.out.find_first_of("0Oo1lI|"), std::string::npos) << longer.out;

  // The wrong uses are a length out of range, a length that is not digits, no character class
  // left, --length on add without --generate, and -p together with --generate on edit.
  for (const QStringList& wrong :
       {QStringList{"generate", "--length", "0"}, QStringList{"generate", "--length", "200"},
        QStringList{"generate", "--length", "十六"},
        QStringList{"generate", "--no-upper", "--no-lower", "--no-digits"},
        QStringList{"add", "--length", "20"}, QStringList{"edit", "1", "-p", "--generate"}}) {
    // A login password is given on standard input, so the refusal cannot come from a missing one;
    // status 2 marks wrong use, with nothing on standard output.
    const CliRun refused = Cli(wrong, "pw\n");
    EXPECT_EQ(refused.status, 2) << wrong.join(' ').toStdString();
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("错误："), std::string::npos) << refused.err;
  }
}

TEST_F(CliPasswordTest, AddAndEditSetAGeneratedPasswordShownOnlyWhenAsked) {
  MakeBook("pw", {{"GitHub", "zs", "old", ""}});
  const CliRun added = Cli({"add", "--platform", "新", "--generate"}, "pw\n");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out.find("生成的密码"), std::string::npos) << added.out;
  // The new entry follows the existing GitHub one, so it sits at index 1; 16 is the default
  // length.
  const std::string first = Entries()[1].password;
  EXPECT_EQ(first.size(), 16U);

  const CliRun edited =
      Cli({"edit", "1", "--generate", "--length", "24", "--show-password"}, "pw\n");
  ASSERT_EQ(edited.status, 0) << edited.err;
  const std::vector<AccountRecord> entries = Entries();
  // Entry 1 on the command line is index 0 here; index 1 must keep its password, so edit changed
  // only that entry.
  EXPECT_EQ(entries[0].password.size(), 24U);
  EXPECT_NE(edited.out.find("生成的密码：" + entries[0].password + "\n"), std::string::npos)
      << edited.out;
  EXPECT_EQ(entries[1].password, first);
}

TEST_F(CliPasswordTest, AuditTellsEachFindingWithoutShowingAPassword) {
  // Entries 1 and 4 share a password, 2 is empty and 3 is weak; the login password 123456 is
  // judged too.
  MakeBook("123456", {{"GitHub", "zhangsan", "Xq7!vR2#pL9@mK4$", ""},
                      {"邮箱", "me", "", ""},
                      {"QQ", "12345", "woaini1314", ""},
                      {"微信", "wx", "Xq7!vR2#pL9@mK4$", ""}});
  const CliRun found = Cli({"audit"}, "123456\n");
  // Findings give status 1; the book below has none and gives 0.
  EXPECT_EQ(found.status, 1) << found.err;
  for (const char* said :
       {"空密码：1 条\n  第 2 条  邮箱  me\n",
        "多个条目共用的密码：1 组\n  第 1、4 条共用一个密码：\n"
        "    第 1 条  GitHub  zhangsan\n    第 4 条  微信  wx\n",
        "弱密码：1 条（从最弱的开始）\n  第 3 条  QQ  12345  —  弱：几天内可被猜出\n",
        "登录密码：很弱：几秒内可被猜出\n"}) {
    EXPECT_NE(found.out.find(said), std::string::npos) << said << "\n" << found.out;
  }
  // No stored password, and not the login password followed by its line break, may appear in the
  // report.
  for (const char* secret : {"Xq7!", "woaini", "123456\n"}) {
    EXPECT_EQ(found.out.find(secret), std::string::npos) << secret;
  }

  // Distinct strong passwords and a strong login password leave nothing to report.
  MakeBook("Jw8#tQ2!vL9$", {{"GitHub", "zhangsan", "Xq7!vR2#pL9@mK4$", ""},
                            {"微信", "wx", "c0rrect-h0rse-Battery-staple", ""}});
  const CliRun clean = Cli({"audit"}, "Jw8#tQ2!vL9$\n");
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_NE(clean.out.find("没有发现问题"), std::string::npos) << clean.out;
}

}  // namespace
}  // namespace varnelle::test
