/*
 * Turns a raw input line into text; because `first_line` is static, the byte-order mark is dropped
 * only on the first call in the whole process, whichever reader makes it.
 */
#include "cli/terminal.h"

namespace varnelle::terminal {

QString InputLineText(QByteArray line) {
  static bool first_line = true;
  if (line.endsWith('\r')) line.chop(1);
  if (first_line && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
  first_line = false;
  return QString::fromUtf8(line);
}

}  // namespace varnelle::terminal
