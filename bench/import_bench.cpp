// Peak memory and time of an import's reading of another password book's export, as the file
// grows: the CLI's steps (the whole file read, then ReadForeignFile) in a fresh process each, the
// peak given as a multiple of the file's size (holding the file once is the floor). The book's
// own load and save have their benchmark in core_bench. Not part of the test run.
//   build/default/bench/import_bench             the table (20 MB and 200 MB, CSV and XML)
//   build/default/bench/import_bench --peak F    peak memory of one read of F, in bytes
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_book.h"
#include "interchange/interchange.h"
#include "interchange/line_breaks.h"
#include "process_memory.h"
#include "store/platform_file.h"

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

int PeakOfOneRead(const char* file) {
  const long before = StatusKb("VmRSS:");
  const auto start = std::chrono::steady_clock::now();
  std::string bytes;
  if (ReadWholeFile(file, bytes)) return 1;
  ForeignFile read;
  ImportError error;
  QByteArray file_bytes = QByteArray::fromStdString(bytes);
  bytes = std::string();
  if (!ReadForeignFile(std::move(file_bytes), read, error)) return 1;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld %.0f %zu\n", (StatusKb("VmHWM:") - before) * 1024, ms, read.entries.size());
  return 0;
}

}  // namespace
}  // namespace varnelle

int main(int argc, char** argv) {
  using namespace varnelle;
  if (argc == 3 && std::string(argv[1]) == "--peak") return PeakOfOneRead(argv[2]);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("varnelle-import-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  std::printf("%8s %10s %9s | %10s %12s\n", "format", "entries", "file MB", "read ms",
              "peak / file");
  // Some 230 bytes an entry: 20 MB and 200 MB of CSV.
  for (const std::size_t entries : {std::size_t{90000}, std::size_t{900000}}) {
    const std::vector<PortableEntry> book = PortableBook(entries);
    ExportReport report;
    const struct {
      const char* name;
      QByteArray bytes;
    } files[] = {{"csv", WriteChromeCsv(book)}, {"xml", WriteKeePassXml(book, report)}};
    for (const auto& file : files) {
      const std::filesystem::path path = folder / (std::string("export.") + file.name);
      std::ofstream(path, std::ios::binary).write(file.bytes.constData(), file.bytes.size());
      const std::string command = std::string("'") + argv[0] + "' --peak '" + path.string() + "'";
      long peak = 0;
      double ms = 0;
      std::size_t read = 0;
      if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%ld %lf %zu", &peak, &ms, &read) != 3) peak = 0;
        pclose(pipe);
      }
      const double size = static_cast<double>(file.bytes.size());
      std::printf("%8s %10zu %9.1f | %10.0f %12.2f%s\n", file.name, entries, size / 1e6, ms,
                  static_cast<double>(peak) / size, read == entries ? "" : "  (entries differ)");
      std::filesystem::remove(path);
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
