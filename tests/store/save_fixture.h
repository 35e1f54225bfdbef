#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "support/temp_folder.h"

// The books and helpers the save tests share.
namespace varnelle::test {

struct State {
  AppSettings settings;
  RecordTable table;
  std::string Bytes() const { return RenderDataFile(settings, table); }
};

inline State MakeState(Text login, RecordTable table) {
  State state;
  state.settings.count = static_cast<std::int32_t>(table.size());
  state.settings.login_password = std::move(login);
  state.table = std::move(table);
  return state;
}

inline const State kOld = MakeState("old", {{"old site", "old user", "old-pass", "old note"}});
inline const State kNew = MakeState(
    "new", {{"new site", "new user", "new-pass", std::string(20000, 'n')}, {"second", "", "", ""}});

inline std::vector<std::filesystem::path> OnlyDataFile() {
  return {DataFileName()};
}

// What a program that loaded (or saved) `state` to that file knows of the disk.
inline DiskState SeenAs(const State& state) {
  DiskState disk;
  disk.last_seen = FileFingerprint::Of(state.Bytes());
  return disk;
}

// The one file in `folder` whose name starts with `prefix`, or an empty path.
inline std::filesystem::path CopyStartingWith(const TempFolder& folder, std::u8string_view prefix) {
  std::filesystem::path found;
  for (const std::filesystem::path& name : folder.Entries()) {
    if (!name.u8string().starts_with(prefix)) continue;
    if (!found.empty()) return {};
    found = folder / name;
  }
  return found;
}

}  // namespace varnelle::test
