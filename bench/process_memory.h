#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace varnelle {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 where there is none.
inline long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

}  // namespace varnelle
