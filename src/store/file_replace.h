#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Replacing a file without ever leaving its folder with neither the old nor the whole new file:
// the new bytes are first staged under a fresh name beside the target and flushed to the disk;
// only then does the staged file take the target's place in one step. Every save stages under a
// name of its own, created exclusively, so two writers never share a staging file and a link
// planted at a staging name is never followed.
namespace varnelle {

// A name beside `target` that nothing else uses yet: its file name, ".new-" and eight random
// hexadecimal digits.
std::filesystem::path FreshStagingPath(const std::filesystem::path& target);

// Writes `bytes` to a new file under a fresh staging name beside `target`, flushed to the disk;
// `staged` names it. On failure no file is left behind and `staged` is empty.
std::error_code WriteStagingFile(const std::filesystem::path& target, std::string_view bytes,
                                 std::filesystem::path& staged);

// Writes `bytes` to a fresh staging file beside `target`, with the target's access rights, and
// flushes it to the disk; `staged` names it. The target is not touched. On failure no staging
// file is left behind.
std::error_code StageReplacement(const std::filesystem::path& target, std::string_view bytes,
                                 std::filesystem::path& staged);

// Puts the staged file in the place of `target`. On failure the staging file is removed and the
// target is left as it was.
std::error_code CommitReplacement(const std::filesystem::path& staged,
                                  const std::filesystem::path& target);

// StageReplacement, then CommitReplacement.
std::error_code ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The file that `path` finally names once symbolic links are followed (relative links from
// their own folder); `path` itself when it is no link. A save replaces that file, so the links
// stay links.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

}  // namespace varnelle
