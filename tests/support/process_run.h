#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace varnelle::test {

// What one run of a program printed and how it ended; texts as UTF-8.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` as its own process; `input` is its whole standard input. In
// `working_folder` when one is given.
inline CliRun RunProcess(const QString& program, const QStringList& arguments,
                         const std::string& input = {}, const QString& working_folder = {}) {
  QProcess process;
  if (!working_folder.isEmpty()) process.setWorkingDirectory(working_folder);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForStarted());
  process.write(input.data(), static_cast<qint64>(input.size()));
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(120000));
  CliRun run;
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace varnelle::test
