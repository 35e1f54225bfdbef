// The password book's command-line companion: the same book and the same rules as the window.
#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>

#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/invocation.h"
#include "cli/password_commands.h"
#include "store/data_file.h"
#include "texts/book_texts.h"
#include "texts/qt_translations.h"
#include "texts/text_codec.h"
#include "version.h"

namespace varnelle {
namespace {

// One row of the dispatch table: Run finds a row by name, checks the count of positional arguments
// against its bounds, calls check when there is one, opens the book as need says, then calls run
// with that session.
struct Command {
  const char* name;
  std::u16string_view help;
  // Inclusive bounds on positional arguments once options are taken out; every row uses either 0
  // to 0 or 1 to 1.
  int min_arguments;
  int max_arguments;
  BookNeed need;
  // Null means no early check; a status it returns ends the run before the book is opened or any
  // password is asked.
  std::optional<int> (*check)(const Invocation&);  // may be null
  int (*run)(const Invocation&, Session&);
};

// FindCommand returns the first row whose name matches, so names must differ; the order here is
// only the search order.
constexpr std::array kCommands = {
    Command{"ls", cli_texts::kHelpLs, 0, 0, BookNeed::kRead, nullptr, RunList},
    Command{"show", cli_texts::kHelpShow, 1, 1, BookNeed::kRead, nullptr, RunShow},
    Command{"search", cli_texts::kHelpSearch, 1, 1, BookNeed::kRead, nullptr, RunSearch},
    Command{"add", cli_texts::kHelpAdd, 0, 0, BookNeed::kWrite, CheckAdd, RunAdd},
    Command{"edit", cli_texts::kHelpEdit, 1, 1, BookNeed::kWrite, CheckEdit, RunEdit},
    Command{"rm", cli_texts::kHelpRm, 1, 1, BookNeed::kWrite, nullptr, RunRemove},
    Command{"passwd", cli_texts::kHelpPasswd, 0, 0, BookNeed::kCreate, nullptr, RunChangePassword},
    Command{"export", cli_texts::kHelpExport, 0, 0, BookNeed::kRead, CheckExport, RunExport},
    Command{"import", cli_texts::kHelpImport, 1, 1, BookNeed::kNone, CheckImport, RunImport},
    Command{"merge", cli_texts::kHelpMerge, 1, 1, BookNeed::kWrite, nullptr, RunMerge},
    Command{"generate", cli_texts::kHelpGenerate, 0, 0, BookNeed::kNone, CheckGenerate,
            RunGenerate},
    Command{"audit", cli_texts::kHelpAudit, 0, 0, BookNeed::kRead, nullptr, RunAudit},
    Command{"check", cli_texts::kHelpCheck, 0, 0, BookNeed::kNone, nullptr, RunCheck},
    Command{"history", cli_texts::kHelpHistory, 0, 0, BookNeed::kRead, nullptr, RunHistory},
    Command{"restore", cli_texts::kHelpRestore, 1, 1, BookNeed::kWrite, nullptr, RunRestore},
};

const Command* FindCommand(const QString& name) {
  for (const Command& command : kCommands) {
    if (name == QLatin1String(command.name)) return &command;
  }
  return nullptr;
}

// The options every command takes, before or after its name.
void AddGlobalOptions(QCommandLineParser& parser) {
  // The value given after the command name wins over one given before it, since Run asks the
  // second parser first.
  parser.addOption(QCommandLineOption({QStringLiteral("f"), QStringLiteral("file")}, QString(),
                                      QStringLiteral("file")));
  parser.addOption(QCommandLineOption(QStringLiteral("password-stdin")));
  parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
}

// Only the options a command uses are registered, so any other option makes the parser fail with a
// usage error; the generate command gets --length and the generator flags but not --generate or
// --show-password.
void AddCommandOptions(std::string_view command, QCommandLineParser& parser) {
  const auto with_value = [&parser](QStringList names) {
    parser.addOption(QCommandLineOption(names, QString(), QStringLiteral("value")));
  };
  if (command == "show") parser.addOption(QCommandLineOption(QStringLiteral("show-password")));
  if (command == "add" || command == "edit") {
    with_value({QStringLiteral("platform")});
    with_value({QStringLiteral("account")});
    with_value({QStringLiteral("note")});
    parser.addOption(QCommandLineOption(QStringLiteral("generate")));
    parser.addOption(QCommandLineOption(QStringLiteral("show-password")));
  }
  if (command == "generate" || command == "add" || command == "edit") {
    with_value({QStringLiteral("length")});
    for (const char* flag : kGeneratorFlags) {
      parser.addOption(QCommandLineOption(QLatin1String(flag)));
    }
  }
  // Edit alone takes -p; CheckEdit refuses it together with --generate.
  if (command == "edit") {
    parser.addOption(
        QCommandLineOption(QStringList{QStringLiteral("p"), QStringLiteral("password-prompt")}));
  }
  if (command == "import") with_value({QStringLiteral("encoding")});
  if (command == "export") {
    with_value({QStringLiteral("format")});
    with_value({QStringLiteral("o"), QStringLiteral("output")});
  }
}

// Every usage error prints its message, then a pointer to the help, and gives status 2.
int UsageError(const QString& message) {
  PrintError(message);
  PrintProblem(Say(cli_texts::kSeeHelp));
  return kExitUsage;
}

// The book beside the program, like the window's.
std::filesystem::path DefaultBook() {
  // The data file in the folder holding the executable, not in the working directory.
  return ToFsPath(QCoreApplication::applicationDirPath()) / DataFileName();
}

// Parses twice: first the global options up to the command name, then the command's own parser on
// what follows, so the global options work on either side of the name.
int Run(const QStringList& arguments) {
  // First the options before the command and the command's name; the rest is the command's.
  QCommandLineParser global;
  AddGlobalOptions(global);
  global.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")}));
  // Everything from the first positional argument on is left as it is for the second parse;
  // otherwise command options such as --platform would be unknown here.
  global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!global.parse(arguments)) return UsageError(global.errorText());
  if (global.isSet(QStringLiteral("version"))) {
    PrintResult(QStringLiteral("varnelle-cli " VARNELLE_VERSION));
    return kExitOk;
  }
  QStringList rest = global.positionalArguments();
  // "help ls" becomes "ls --help", so both forms print that command's help, while a bare "help"
  // prints the general help.
  if (!rest.isEmpty() && rest.front() == QStringLiteral("help")) {
    rest.pop_front();
    if (rest.isEmpty()) {
      PrintResult(Say(cli_texts::kHelp));
      return kExitOk;
    }
    rest.append(QStringLiteral("--help"));
  }
  // With no command, --help shows the general help; no command and no --help is a usage error.
  if (rest.isEmpty()) {
    if (global.isSet(QStringLiteral("help"))) {
      PrintResult(Say(cli_texts::kHelp));
      return kExitOk;
    }
    return UsageError(Say(cli_texts::kNoCommand));
  }

  const QString name = rest.takeFirst();
  const Command* const command = FindCommand(name);
  if (command == nullptr) return UsageError(Say(cli_texts::kUnknownCommand).arg(name));

  // A new parser that holds the global options again, together with the command's own options.
  QCommandLineParser own;
  AddGlobalOptions(own);
  AddCommandOptions(command->name, own);
  // QCommandLineParser skips the first element as the program's name, so it is put back in front
  // before the second parse.
  rest.prepend(arguments.front());
  if (!own.parse(rest)) return UsageError(own.errorText());
  // Help is printed before the argument count is checked, so "show --help" works without an entry
  // number.
  if (global.isSet(QStringLiteral("help")) || own.isSet(QStringLiteral("help"))) {
    PrintResult(Say(command->help));
    return kExitOk;
  }

  Invocation run;
  run.command = name;
  run.arguments = own.positionalArguments();
  // For example "show" with no number gives 0 < 1 and exits with status 2 before any book is
  // opened.
  if (run.arguments.size() < command->min_arguments ||
      run.arguments.size() > command->max_arguments) {
    return UsageError(Say(cli_texts::kWrongArgumentCount).arg(name));
  }
  // An empty value falls back to the book beside the program.
  const QString file = own.isSet(QStringLiteral("file")) ? own.value(QStringLiteral("file"))
                                                         : global.value(QStringLiteral("file"));
  run.book = file.isEmpty() ? DefaultBook() : ToFsPath(file);
  run.password_stdin =
      global.isSet(QStringLiteral("password-stdin")) || own.isSet(QStringLiteral("password-stdin"));
  // Points to a parser that lives on Run's stack, which lasts until the command has returned.
  run.options = &own;
  // The arguments first, then the book and its login password, asked once for every command.
  if (command->check != nullptr) {
    if (const std::optional<int> status = command->check(run)) return *status;
  }
  Session session(run.password_stdin);
  // When the book cannot be opened the command is not called and the status is 1.
  if (!OpenSession(run.book, command->need, session)) return kExitFailed;
  return command->run(run, session);
}

}  // namespace
}  // namespace varnelle

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // Qt's own messages (an unknown option, a missing value) in Chinese too.
  varnelle::InstallQtChineseTexts();
  // Checked before any argument is parsed, so even --version and --help fail with status 1 when
  // the text conversion is missing.
  if (!varnelle::TextCodecAvailable()) {
    varnelle::PrintError(varnelle::Say(varnelle::book_texts::kNoTextConversion));
    return varnelle::kExitFailed;
  }
  // The first element of QCoreApplication::arguments() is the program's name, which both parsers
  // skip.
  return varnelle::Run(QCoreApplication::arguments());
}
