// How long loading and saving the book take as it grows, each next to its floor measured in the
// same run: the least any program must do for the same bytes. Not part of the test run.
//   build/default/bench/core_bench            the table (sizes 100 to 100,000), then the save
//                                             with its history next to the same save without it
//   build/default/bench/core_bench --peak F   peak memory of one load of F, in bytes (used by the
//                                             table, in a fresh process so nothing else counts)
//   build/default/bench/core_bench --write F N   writes a book of N entries, login "pw", to F
#include <fcntl.h>
#include <nettle/des.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_book.h"
#include "process_memory.h"
#include "store/book_history.h"
#include "store/data_file.h"
#include "store/file_fingerprint.h"
#include "store/platform_file.h"

namespace varnelle {
namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sealed values of a data file: what follows "=" on each line, up to CR LF.
std::vector<std::string> SealedValues(const std::string& file) {
  std::vector<std::string> values;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    const std::string line = file.substr(at, end - at);
    at = end + 2;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || line[0] == '[') continue;
    std::string value = line.substr(equals + 1);
    if (!value.empty() && value != "0.9") values.push_back(value);
  }
  return values;
}

int HexValue(char c) {
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

des_ctx AnyKeySchedule() {
  static const std::uint8_t key[DES_KEY_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8};
  des_ctx context{};
  des_set_key(&context, key);
  return context;
}

// The least a load must do: read the file, turn each value's digits into bytes, decipher them.
void LoadFloor(const std::filesystem::path& path, std::size_t& sink) {
  const std::string file = ReadAll(path);
  const des_ctx context = AnyKeySchedule();
  std::string bytes;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t equals = file.find('=', at);
    const std::size_t end = file.find("\r\n", at);
    if (equals != std::string::npos && equals < end) {
      const std::size_t digits = end - equals - 1;
      if (digits >= 16 && digits % 16 == 0) {
        bytes.resize(digits / 2);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          bytes[i] = static_cast<char>(HexValue(file[equals + 1 + 2 * i]) << 4 |
                                       HexValue(file[equals + 2 + 2 * i]));
        }
        auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
        des_decrypt(&context, bytes.size(), data, data);
        sink += static_cast<unsigned char>(bytes[0]);
      }
    }
    at = end + 2;
  }
}

// The least a save must do: encipher the same bytes, write them as digits, and put the file in
// place with a flush and a rename.
void SaveFloor(const std::vector<std::string>& frames, const std::filesystem::path& path) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const des_ctx context = AnyKeySchedule();
  std::size_t size = 0;
  for (const std::string& frame : frames) size += frame.size() * 2 + 16;
  std::string out;
  out.reserve(size);
  std::string block;
  for (const std::string& frame : frames) {
    block = frame;
    auto* data = reinterpret_cast<std::uint8_t*>(block.data());
    des_encrypt(&context, block.size(), data, data);
    out += "1234567=";
    for (const char c : block) {
      const auto byte = static_cast<unsigned char>(c);
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
    out += "\r\n";
  }
  const std::filesystem::path staged = path.string() + ".floor";
  const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0) {
    std::perror("floor write");
    std::exit(1);
  }
  std::filesystem::rename(staged, path);
}

double MedianMs(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double TimeMs(const std::function<void()>& run) {
  const auto start = Clock::now();
  run();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The save's floor: the safe replace alone (render, write and flush beside the book, rename),
// without the look at the file it replaced and without the history.
void SaveWithoutHistory(const std::filesystem::path& path, const AppSettings& settings,
                        const RecordTable& table, std::size_t& sink) {
  sink += SaveDataFileAs(path, settings, table).ok() ? 1u : 0u;
}

// The save with its history (each save swaps the new book in, reads the one it replaced, moves it
// into the history and thins the history) next to the save's floor, measured interleaved in
// the same run. The book alternates between two states of the same size, so that every save
// keeps a new version and first compares the book with the newest version byte for byte: the
// most a save's history costs.
void HistoryTable(const std::filesystem::path& folder) {
  std::printf("\n%8s %9s | %12s %12s %6s | %9s %10s\n", "entries", "file MB", "floor ms",
              "history ms", "ratio", "versions", "history MB");
  for (const std::size_t entries : {std::size_t{100}, std::size_t{100000}}) {
    const std::filesystem::path with = folder / ("with-" + std::to_string(entries));
    const std::filesystem::path without = folder / ("without-" + std::to_string(entries));
    std::filesystem::create_directories(with);
    std::filesystem::create_directories(without);
    const std::filesystem::path book = with / DataFileName();
    const std::filesystem::path plain = without / DataFileName();

    RecordTable tables[2] = {MakeBook(entries), MakeBook(entries)};
    tables[1][0].password[0] = 'P';  // another book, of the same size
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(entries);
    settings.login_password = "login";
    SaveDataFileAs(book, settings, tables[0]);
    SaveDataFileAs(plain, settings, tables[0]);
    DiskState disk;
    disk.last_seen = FileFingerprint::Of(RenderDataFile(settings, tables[0]));

    const int runs = entries >= 100000 ? 9 : 41;
    std::vector<double> history, no_history;
    std::size_t sink = 0;
    for (int run = 0; run < runs; ++run) {
      const RecordTable& table = tables[(run + 1) % 2];
      no_history.push_back(TimeMs([&] { SaveWithoutHistory(plain, settings, table, sink); }));
      history.push_back(TimeMs([&] {
        if (!SaveDataFile(book, settings, table, disk).ok()) std::exit(1);
      }));
    }
    std::vector<HistoryVersion> versions;
    ListVersions(book, versions);
    std::uintmax_t kept = 0;
    for (const HistoryVersion& version : versions) kept += version.size;
    const double h = MedianMs(history), n = MedianMs(no_history);
    std::printf("%8zu %9.2f | %12.2f %12.2f %6.2f | %9zu %10.2f\n", entries,
                static_cast<double>(std::filesystem::file_size(book)) / 1e6, n, h, h / n,
                versions.size(), static_cast<double>(kept) / 1e6);
    if (sink == 42) std::printf(" ");
  }
}

int PeakOfOneLoad(const char* file) {
  const long before = StatusKb("VmRSS:");
  AppSettings settings;
  RecordTable table;
  LoadDataFile(file, settings, table);
  std::printf("%ld\n", (StatusKb("VmHWM:") - before) * 1024);
  return 0;
}

}  // namespace
}  // namespace varnelle

int main(int argc, char** argv) {
  using namespace varnelle;
  if (argc == 3 && std::string(argv[1]) == "--peak") return PeakOfOneLoad(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--write") {
    const auto entries = static_cast<std::size_t>(std::atol(argv[3]));
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(entries);
    settings.login_password = "pw";
    return SaveDataFileAs(argv[2], settings, MakeBook(entries)).ok() ? 0 : 1;
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("varnelle-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / DataFileName();
  const std::filesystem::path floor_path = folder / "floor.ini";

  std::printf("%8s %9s | %9s %9s %6s | %9s %9s %6s | %11s\n", "entries", "file MB", "load ms",
              "floor ms", "ratio", "save ms", "floor ms", "ratio", "peak / file");
  for (const std::size_t entries :
       {std::size_t{100}, std::size_t{1000}, std::size_t{10000}, std::size_t{100000}}) {
    const RecordTable table = MakeBook(entries);
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(entries);
    settings.login_password = "login";
    SaveDataFileAs(path, settings, table);
    const std::string file = ReadAll(path);
    // The plain frames the save enciphers: as many bytes as each sealed value holds.
    std::vector<std::string> frames;
    for (const std::string& value : SealedValues(file)) frames.emplace_back(value.size() / 2, 'f');

    const int runs = entries >= 100000 ? 7 : entries >= 10000 ? 15 : 41;
    std::vector<double> load, load_floor, save, save_floor;
    std::size_t sink = 0;
    DiskState disk;
    disk.last_seen = FileFingerprint::Of(file);
    for (int run = 0; run < runs; ++run) {  // interleaved, so both see the same machine
      load_floor.push_back(TimeMs([&] { LoadFloor(path, sink); }));
      load.push_back(TimeMs([&] {
        AppSettings loaded;
        RecordTable records;
        LoadDataFile(path, loaded, records);
        sink += records.size();
      }));
      save_floor.push_back(TimeMs([&] { SaveFloor(frames, floor_path); }));
      save.push_back(TimeMs([&] { SaveDataFile(path, settings, table, disk); }));
    }
    const std::string peak_command =
        "'/proc/" + std::to_string(::getpid()) + "/exe' --peak '" + path.string() + "'";
    long peak = 0;
    if (FILE* pipe = ::popen(peak_command.c_str(), "r")) {
      if (std::fscanf(pipe, "%ld", &peak) != 1) peak = 0;
      ::pclose(pipe);
    }
    const double l = MedianMs(load), lf = MedianMs(load_floor);
    const double s = MedianMs(save), sf = MedianMs(save_floor);
    std::printf("%8zu %9.2f | %9.2f %9.2f %6.2f | %9.2f %9.2f %6.2f | %11.2f\n", entries,
                static_cast<double>(file.size()) / 1e6, l, lf, l / lf, s, sf, s / sf,
                static_cast<double>(peak) / static_cast<double>(file.size()));
    if (sink == 42) std::printf(" ");
  }
  HistoryTable(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
