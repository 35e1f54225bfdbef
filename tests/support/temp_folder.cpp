/*
 * Cleans up the test folder, lists it, and reads and writes whole files as raw bytes. The
 * destructor calls only the error-code overloads of the filesystem functions, so nothing it does
 * can throw.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace varnelle::test {

TempFolder::~TempFolder() {
  std::error_code error;
  // The root's own rights come first: without them the iterator below cannot list the folder.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
  }
  std::filesystem::remove_all(path_, error);
}

std::vector<std::filesystem::path> TempFolder::Entries() const {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename());
  }
  // Sorted so that comparisons do not depend on the order the system lists entries in.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush also reports a failed open or an earlier failed write.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string HexBytes(std::string_view hex) {
  std::string bytes;
  std::size_t i = 0;
  while (i < hex.size()) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    // Each pair is read at its own position: "C5 E4" gives 0xC5 at i = 0, skips the space at i =
    // 2, and reads 0xE4 at i = 3.
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    i += 2;
  }
  return bytes;
}

}  // namespace varnelle::test
