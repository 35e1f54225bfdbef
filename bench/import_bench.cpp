// Peak memory and time of the real `varnelle-cli import` of another password book's export into
// a new book, as the file grows, each run a process of its own. Two ratios: the peak to the
// file's size, and the peak to a floor measured in the same run, `varnelle-cli add` of one entry
// to the book the import made (its load and its save, which the import's save cannot do without).
// The export files are written by a process of their own, so that this one stays small: Linux
// counts the memory a process had before it started another program into that program's peak.
// Not part of the test run.
//   build/default/bench/import_bench    the table (CSV and KeePass XML of some 20 MB and 200 MB)
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_book.h"
#include "child_process.h"
#include "interchange/interchange.h"
#include "interchange/line_breaks.h"

namespace varnelle {
namespace {

std::vector<PortableEntry> PortableBook(std::size_t entries) {
  std::vector<PortableEntry> book;
  book.reserve(entries);
  for (const AccountRecord& record : MakeBook(entries)) {
    book.push_back({QString::fromStdString(record.platform), QString::fromStdString(record.account),
                    QString::fromStdString(record.password),
                    WithLfBreaks(QString::fromStdString(record.note))});
  }
  return book;
}

// Writes the export of a book of `entries` entries in `format` ("csv" or "xml") to `path`.
int WriteExportFile(const std::string& format, std::size_t entries, const char* path) {
  const std::vector<PortableEntry> book = PortableBook(entries);
  ExportReport report;
  const QByteArray bytes = format == "csv" ? WriteChromeCsv(book) : WriteKeePassXml(book, report);
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
  return 0;
}

}  // namespace
}  // namespace varnelle

int main(int argc, char** argv) {
  using namespace varnelle;
  if (argc == 5 && std::string(argv[1]) == "--write") {
    return WriteExportFile(argv[2], std::stoul(argv[3]), argv[4]);
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("varnelle-import-bench-" + std::to_string(std::random_device{}()));
  std::printf("%6s %9s %8s | %8s %12s | %9s %12s\n", "format", "entries", "file MB", "import s",
              "peak / file", "floor s", "peak / floor");
  // MakeBook's entries take some 110 bytes of CSV and 540 of XML: about 20 MB and 200 MB of each.
  const struct {
    const char* name;
    std::size_t entries;
  } cases[] = {{"csv", 180000}, {"csv", 1800000}, {"xml", 37000}, {"xml", 370000}};
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "varnelle-cli";
    std::filesystem::copy_file(VARNELLE_CLI, program);
    const std::filesystem::path file = folder / (std::string("export.") + c.name);
    const Run written =
        RunProgram(std::filesystem::canonical("/proc/self/exe"),
                   {"--write", c.name, std::to_string(c.entries), file.string()}, "");
    const double size = static_cast<double>(std::filesystem::file_size(file));
    const Run created = RunProgram(program, {"--password-stdin", "passwd"}, "pw\npw\n");
    const Run imported = RunProgram(program, {"--password-stdin", "import", file.string()}, "pw\n");
    const Run floor = RunProgram(
        program, {"--password-stdin", "add", "--platform", "p", "--account", "a"}, "pw\nzz\n");
    if (!written.ok || !created.ok || !imported.ok || !floor.ok) {
      std::printf("%6s %9zu  a run failed\n", c.name, c.entries);
      continue;
    }
    std::printf("%6s %9zu %8.1f | %8.1f %12.2f | %9.1f %12.2f\n", c.name, c.entries, size / 1e6,
                imported.seconds, static_cast<double>(imported.peak_bytes) / size, floor.seconds,
                static_cast<double>(imported.peak_bytes) / static_cast<double>(floor.peak_bytes));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
