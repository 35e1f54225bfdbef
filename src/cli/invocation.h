#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <filesystem>

// One run of the command-line companion, as its arguments gave it.
namespace varnelle {

struct Invocation {
  QString command;
  QStringList arguments;  // what follows the command, options taken out
  std::filesystem::path book;
  bool password_stdin = false;
  const QCommandLineParser* options = nullptr;  // the command's own options

  bool IsSet(const QString& name) const { return options->isSet(name); }
  QString Value(const QString& name) const { return options->value(name); }
};

}  // namespace varnelle
