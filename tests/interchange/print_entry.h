#pragma once

#include <ostream>

#include "interchange/interchange.h"

namespace varnelle {

// How GoogleTest shows an entry in a failure.
inline void PrintTo(const PortableEntry& e, std::ostream* os) {
  *os << "{" << e.platform.toStdString() << " | " << e.account.toStdString() << " | "
      << e.password.toStdString() << " | " << e.note.toStdString() << "}";
}

}  // namespace varnelle
