#include <random>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace varnelle::test {

// Windows has no mkdtemp: a random name, created only if nothing has it yet.
TempFolder::TempFolder() {
  std::mt19937 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("store-test-" + std::to_string(generator()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

}  // namespace varnelle::test
