#pragma once

namespace varnelle {

// Why the program cannot go on with the data file it found.
enum class FatalLoad {
  kNone,
  kNegativeCount,  // the file is corrupt: a negative record count
  kUnreadable,     // the file is there but cannot be read
  kNotAFile,       // something that is not a file stands in its place
  kOpenElsewhere,  // another copy of the program has the book open
};

// Tells the user why the program stops and that it writes nothing. Blocks until the user closes
// the message.
void ReportFatalLoad(FatalLoad why);

}  // namespace varnelle
