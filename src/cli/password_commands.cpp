// The commands for the care of passwords: generate, and audit of the book's passwords.
#include "cli/password_commands.h"

#include <QStringList>
#include <span>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/password_health.h"
#include "common/password_strength.h"
#include "store/secure_random.h"
#include "texts/text_codec.h"

namespace varnelle {

namespace {

// Maps each crack-time band to its display text; the return after the switch handles a value
// outside the listed enumerators and shows it as the longest band.
std::u16string_view CrackTimeText(CrackTime time) {
  switch (time) {
    case CrackTime::kSeconds:
      return cli_texts::kCrackSeconds;
    case CrackTime::kMinutes:
      return cli_texts::kCrackMinutes;
    case CrackTime::kHours:
      return cli_texts::kCrackHours;
    case CrackTime::kDays:
      return cli_texts::kCrackDays;
    case CrackTime::kMonths:
      return cli_texts::kCrackMonths;
    case CrackTime::kYears:
      return cli_texts::kCrackYears;
    case CrackTime::kLonger:
      return cli_texts::kCrackLonger;
  }
  return cli_texts::kCrackLonger;
}

// Goes through the text's shown QString, so the result is UTF-8 as toStdString gives it.
std::string Utf8(const Text& text) {
  return Shown(text).toStdString();
}

// Each entry's password with its platform and account, and the login password last.
std::vector<PasswordToRate> PasswordsToRate(const Book& book) {
  std::vector<PasswordToRate> rate;
  // One slot per entry plus one for the login password, so entry i's rating sits at index i.
  rate.reserve(book.records.size() + 1);
  for (const AccountRecord& record : book.records) {
    rate.push_back({Utf8(record.password), {Utf8(record.platform), Utf8(record.account)}});
  }
  // The login password has no platform or account to go with it; it is pushed last so that
  // RunAudit finds its rating with rated->back().
  rate.push_back({Utf8(book.settings.login_password), {}});
  return rate;
}

// Joins with the ideographic comma: {3, 7, 12} gives "3、7、12".
QString NumberList(const std::vector<std::int32_t>& numbers) {
  QStringList shown;
  for (const std::int32_t number : numbers) shown.append(QString::number(number));
  return shown.join(QStringLiteral("、"));
}

// Entry numbers count from 1, so number 1 is records[0]; the number must lie between 1 and the
// table's size.
const AccountRecord& Entry(const Book& book, std::int32_t number) {
  return book.records[static_cast<std::size_t>(number - 1)];
}

// Prints up to three sections in a fixed order (empty, reused groups, weak), each under a heading
// with its count, and skips any section whose list is empty; weak entries show the crack-time band
// derived from guesses_log10.
void SayHealth(const Book& book, const PasswordHealth& health) {
  if (!health.empty.empty()) {
    PrintResult(Say(cli_texts::kAuditEmpty).arg(health.empty.size()));
    for (const std::int32_t number : health.empty) {
      PrintResult(Say(cli_texts::kAuditEntry).arg(number).arg(EntrySummary(Entry(book, number))));
    }
  }
  if (!health.reused.empty()) {
    PrintResult(Say(cli_texts::kAuditReused).arg(health.reused.size()));
    for (const std::vector<std::int32_t>& group : health.reused) {
      PrintResult(Say(cli_texts::kAuditReusedGroup).arg(NumberList(group)));
      for (const std::int32_t number : group) {
        PrintResult(
            Say(cli_texts::kAuditGroupEntry).arg(number).arg(EntrySummary(Entry(book, number))));
      }
    }
  }
  if (!health.weak.empty()) {
    PrintResult(Say(cli_texts::kAuditWeak).arg(health.weak.size()));
    for (const WeakPassword& weak : health.weak) {
      PrintResult(Say(cli_texts::kAuditWeakEntry)
                      .arg(weak.number)
                      .arg(EntrySummary(Entry(book, weak.number)),
                           Say(CrackTimeText(CrackTimeOf(weak.guesses_log10)))));
    }
  }
}

}  // namespace

// Upper, lower and digits are on unless switched off, while symbols and no_look_alikes are off
// unless set; a --length that is not an integer becomes 0 rather than keeping the default length.
std::optional<PasswordRules> RulesFromOptions(const Invocation& run) {
  PasswordRules rules;
  if (run.IsSet(QStringLiteral("length"))) {
    bool number = false;
    rules.length = run.Value(QStringLiteral("length")).trimmed().toInt(&number);
    if (!number) rules.length = 0;
  }
  rules.symbols = run.IsSet(QStringLiteral("symbols"));
  rules.upper = !run.IsSet(QStringLiteral("no-upper"));
  rules.lower = !run.IsSet(QStringLiteral("no-lower"));
  rules.digits = !run.IsSet(QStringLiteral("no-digits"));
  rules.no_look_alikes = run.IsSet(QStringLiteral("no-look-alikes"));
  switch (CheckRules(rules)) {
    case RulesProblem::kNone:
      return rules;
    case RulesProblem::kLength:
      // Quotes the --length text as typed, not the parsed number.
      PrintError(Say(cli_texts::kBadLength).arg(run.Value(QStringLiteral("length"))));
      return std::nullopt;
    case RulesProblem::kNoClass:
      PrintError(Say(cli_texts::kNoCharacterClass));
      return std::nullopt;
  }
  return std::nullopt;
}

// Random bytes come from FillSecureRandom; an empty result is reported as having no random source.
std::optional<std::string> GenerateOrSay(const PasswordRules& rules) {
  std::optional<std::string> password = GeneratePassword(rules, FillSecureRandom);
  if (!password) PrintError(Say(cli_texts::kNoRandomSource));
  return password;
}

// Runs before RunGenerate and returns kExitUsage once RulesFromOptions has said what is wrong;
// nothing means generation may go ahead.
std::optional<int> CheckGenerate(const Invocation& run) {
  if (!RulesFromOptions(run)) return kExitUsage;
  return std::nullopt;
}

int RunGenerate(const Invocation& run, Session& /*session*/) {
  // value() depends on CheckGenerate having accepted the same options; they are parsed a second
  // time here from the same Invocation.
  const std::optional<std::string> password = GenerateOrSay(RulesFromOptions(run).value());
  if (!password) return kExitFailed;
  PrintResult(QString::fromStdString(*password));
  return kExitOk;
}

int RunAudit(const Invocation& /*run*/, Session& session) {
  const Book& book = session.book;
  // When no ratings come back, CheckPasswords gets an empty span instead of per-entry ratings.
  const std::optional<std::vector<double>> rated = RatePasswords(PasswordsToRate(book));
  const PasswordHealth health = CheckPasswords(
      book.records, rated ? std::span<const double>(*rated) : std::span<const double>());
  SayHealth(book, health);

  const Text& login_password = book.settings.login_password;
  // An empty login password counts as weak outright and is never rated; a non-empty one without
  // ratings is treated as not weak.
  bool login_weak = login_password.empty();
  if (login_weak) {
    PrintResult(Say(cli_texts::kAuditLoginEmpty));
  } else if (rated) {
    // The last rating belongs to the login password, because PasswordsToRate appends it after
    // every entry.
    const double login = rated->back();
    login_weak = IsWeak(login);
    PrintResult(Say(cli_texts::kAuditLogin).arg(Say(CrackTimeText(CrackTimeOf(login)))));
  }
  PrintResult(Say(cli_texts::kAuditLoginNote));
  if (!rated) PrintProblem(Say(cli_texts::kAuditNoEstimate));
  // The command succeeds only when there are no findings and the login password is not weak;
  // otherwise it exits with kExitFailed, so a script can tell the outcome from the exit code.
  if (health.Clean() && !login_weak) {
    PrintResult(Say(rated ? cli_texts::kAuditClean : cli_texts::kAuditCleanUnrated)
                    .arg(book.records.size()));
    return kExitOk;
  }
  PrintResult(Say(cli_texts::kAuditFound).arg(book.records.size()));
  return kExitFailed;
}

}  // namespace varnelle
