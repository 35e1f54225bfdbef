#pragma once

#include <QString>

namespace varnelle {

// The name other password books show for an exported book, and for the one group that holds its
// entries.
inline QString ExportedBookName() {
  return QStringLiteral("Varnelle");
}

}  // namespace varnelle
