// Time and peak memory of the real `varnelle-cli audit` as the book grows, next to a floor
// measured in the same run: `varnelle-cli ls` of the same book (its load, its login and a line an
// entry). Every entry's password is rated (zxcvbn, on every core); the book's passwords are all
// different and all found weak, so that the report lists every entry. Not part of the test run.
//   build/default/bench/audit_bench    the table (1,000, 10,000 and 100,000 entries)
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench_book.h"
#include "child_process.h"
#include "store/data_file.h"

int main(int argc, char** argv) {
  using namespace varnelle;
  if (argc == 4 && std::string(argv[1]) == "--write") {  // in a process of its own
    const RecordTable book = MakeBook(std::stoul(argv[3]));
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(book.size());
    settings.login_password = "pw";
    return SaveDataFileAs(argv[2], settings, book).ok() ? 0 : 1;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("varnelle-audit-bench-" + std::to_string(std::random_device{}()));
  std::printf("%9s %8s | %8s %9s | %8s %12s %12s\n", "entries", "book MB", "audit s", "ls s",
              "audit/ls", "peak / book", "peak / ls");
  for (const std::size_t entries : {std::size_t{1000}, std::size_t{10000}, std::size_t{100000}}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path book = folder / "数据.ini";
    const Run written = RunProgram(std::filesystem::canonical("/proc/self/exe"),
                                   {"--write", book.string(), std::to_string(entries)}, "");
    const Run audit =
        RunProgram(VARNELLE_CLI, {"--password-stdin", "-f", book.string(), "audit"}, "pw\n");
    const Run floor =
        RunProgram(VARNELLE_CLI, {"--password-stdin", "-f", book.string(), "ls"}, "pw\n");
    // audit's status is 1: it finds weak passwords.
    if (!written.ok || audit.seconds == 0 || !floor.ok) {
      std::printf("%9zu  a run failed\n", entries);
      continue;
    }
    const double size = static_cast<double>(std::filesystem::file_size(book));
    std::printf("%9zu %8.1f | %8.2f %9.2f | %8.1f %12.2f %12.2f\n", entries, size / 1e6,
                audit.seconds, floor.seconds, audit.seconds / floor.seconds,
                static_cast<double>(audit.peak_bytes) / size,
                static_cast<double>(audit.peak_bytes) / static_cast<double>(floor.peak_bytes));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
