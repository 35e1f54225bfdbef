#pragma once

#include "store/book.h"

namespace varnelle {

// Tells the user why the program cannot go on with the book it found (another copy has it open,
// the file is corrupt or cannot be read) and that it writes nothing. Blocks until the user
// closes the message.
void ReportFatalLoad(OpenProblem why);

}  // namespace varnelle
