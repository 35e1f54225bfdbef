#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Reading a file that another program (a sync client, an editor) may be rewriting in place at
// that very moment.
namespace varnelle {

// Reads the whole file at `path`, as ReadWholeFile does, again and again until two reads in a row
// give the same bytes, so that a file caught in the middle of being rewritten is not taken half.
// Fails with std::errc::device_or_resource_busy when the file never holds still.
std::error_code ReadSettledFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace varnelle
