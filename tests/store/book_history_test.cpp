// The book's earlier versions: the keep rules over simulated dates, and keeping versions in a
// real folder, alone and through the save.
#include "store/book_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "save_fixture.h"
#include "store/book_history_platform.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using namespace test;

// Simulated dates: days count from noon of a fixed day, in a zone with whole days from midnight
// UTC, or eight hours ahead of it.
constexpr std::time_t kNoon = 1797076800;  // 2026-12-12 12:00 UTC
constexpr std::time_t kHour = 3600;
constexpr std::time_t kDay = 24 * kHour;

// Floor division, so times before the epoch fall on the day before: time -1 gives (-1 - 86400 + 1)
// / 86400 = -1, where plain division would give day 0.
std::int64_t UtcDay(std::time_t time) {
  return time >= 0 ? time / kDay : (time - kDay + 1) / kDay;
}
// Moves the day boundary to 16:00 UTC: 15:30 UTC becomes 23:30 and stays on its day, while 16:30
// UTC becomes 00:30 of the next day.
std::int64_t BeijingDay(std::time_t time) {
  return UtcDay(time + 8 * kHour);
}

// The size defaults to one byte, so only cases that pass a size reach the byte limit; the last
// member is left empty.
HistoryVersion At(std::string name, std::time_t time, std::uintmax_t size = 1) {
  return {std::move(name), time, size, {}};
}

// `count` versions a minute apart, the newest at noon `days_ago` days ago.
std::vector<HistoryVersion> Minutely(const std::string& prefix, int count, int days_ago) {
  std::vector<HistoryVersion> versions;
  for (int i = 0; i < count; ++i) {
    // Version i is i minutes older than version 0, so prefix0 is the newest: Minutely("a", 3, 1)
    // gives a0 at noon one day ago, a1 sixty seconds earlier and a2 120 seconds earlier.
    versions.push_back(At(prefix + std::to_string(i), kNoon - days_ago * kDay - i * 60));
  }
  return versions;
}

// Order is irrelevant to the results, since the test shuffles its input and compares sorted names.
std::vector<HistoryVersion> Joined(std::vector<std::vector<HistoryVersion>> parts) {
  std::vector<HistoryVersion> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// keep must have one flag per version, in the same order as versions; the names are sorted so that
// the comparison ignores order.
std::vector<std::string> Names(const std::vector<HistoryVersion>& versions,
                               const std::vector<bool>& keep) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < versions.size(); ++i) {
    if (keep[i]) names.push_back(versions[i].name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sorted like Names, so an expected list compares equal to a kept set whatever their orders.
std::vector<std::string> NamesOf(std::vector<HistoryVersion> versions) {
  std::vector<std::string> names;
  for (const HistoryVersion& version : versions) names.push_back(version.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Each case runs VersionsToKeep with now set to kNoon. The standard rules are expected to keep the
// twenty newest versions plus the newest version of each of the last thirty days.
TEST(BookHistoryTest, KeepRulesOverSimulatedDates) {
  const KeepRules standard;
  KeepRules small = standard;
  // With 40-byte versions, a and b make 80 bytes; adding c would make 120, over 100, so c goes and
  // so does d, which is older still, even though its 10 bytes would fit.
  small.max_bytes = 100;
  KeepRules none_by_count = standard;
  // With no count rule, only the per-day rule keeps versions, so the two day cases show nothing
  // but how days are split.
  none_by_count.last = 0;

  const struct {
    const char* name;
    std::vector<HistoryVersion> versions;
    KeepRules rules;
    std::string just_kept;
    // Maps a time to a day number; passing UtcDay or BeijingDay stands in for the local time zone.
    DayOf day_of;
    std::vector<HistoryVersion> expected;
  } cases[] = {
      {"fewer than twenty, all from today", Minutely("t", 5, 0), standard, "", UtcDay,
       Minutely("t", 5, 0)},
      {"twenty-five today: the twenty newest, today having its newest among them",
       Minutely("t", 25, 0), standard, "", UtcDay, Minutely("t", 20, 0)},
      {"beyond the twenty, the newest of each of the last thirty days",
       Joined({Minutely("t", 20, 0), Minutely("a", 3, 1), Minutely("b", 2, 29),
               Minutely("c", 1, 30), Minutely("d", 1, 45)}),
       standard, "", UtcDay,
       Joined({Minutely("t", 20, 0), Minutely("a", 1, 1), Minutely("b", 1, 29)})},
      {"the twenty newest stay however old they are",
       Joined({Minutely("old", 20, 100), Minutely("older", 1, 200)}), standard, "", UtcDay,
       Minutely("old", 20, 100)},
      {"over the size limit the oldest go first",
       {At("a", kNoon, 40), At("b", kNoon - kHour, 40), At("c", kNoon - 2 * kHour, 40),
        At("d", kNoon - 3 * kHour, 10)},
       small,
       "",
       UtcDay,
       {At("a", kNoon, 40), At("b", kNoon - kHour, 40)}},
      {"one version larger than the limit on its own is kept, alone",
       {At("big", kNoon, 150), At("b", kNoon - kHour, 10), At("c", kNoon - kDay, 10)},
       small,
       "",
       UtcDay,
       {At("big", kNoon, 150)}},
      {"the version just kept stays whatever time it carries",
       Joined({Minutely("t", 25, 0), {At("copied in", kNoon - 90 * kDay)}}), standard, "copied in",
       UtcDay, Joined({Minutely("t", 20, 0), {At("copied in", kNoon - 90 * kDay)}})},
      {"in one second, the later attempt is the newer",
       {At("20261212-120000", kNoon), At("20261212-120000-2", kNoon),
        At("20261212-120000-10", kNoon), At("20261212-115959", kNoon - 1)},
       KeepRules{2, 0, standard.max_bytes},
       "",
       UtcDay,
       {At("20261212-120000-10", kNoon), At("20261212-120000-2", kNoon)}},
      {"days are local days: 15:30 and 16:30 UTC are one day in London, two in Beijing",
       {At("late", kNoon - kDay + 4 * kHour + 1800), At("early", kNoon - kDay + 3 * kHour + 1800)},
       none_by_count,
       "",
       UtcDay,
       {At("late", kNoon - kDay + 4 * kHour + 1800)}},
      {"... and in Beijing each is the newest of its day",
       {At("late", kNoon - kDay + 4 * kHour + 1800), At("early", kNoon - kDay + 3 * kHour + 1800)},
       none_by_count,
       "",
       BeijingDay,
       {At("late", kNoon - kDay + 4 * kHour + 1800), At("early", kNoon - kDay + 3 * kHour + 1800)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order they come in does not matter.
    std::vector<HistoryVersion> shuffled = c.versions;
    // Reverse, then rotate by a third, so the input is in no age order: a, b, c, d becomes d, c,
    // b, a and then c, b, a, d.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(),
                shuffled.begin() + static_cast<std::ptrdiff_t>(shuffled.size() / 3),
                shuffled.end());
    // The flags are read against shuffled, so they must follow its order. In the one-second case,
    // attempts 10 and 2 are kept as the two newest, although text order would put the -10 name
    // before the -2 name.
    const std::vector<bool> keep = VersionsToKeep(shuffled, kNoon, c.rules, c.just_kept, c.day_of);
    EXPECT_EQ(Names(shuffled, keep), NamesOf(c.expected));
  }
}

// Each valid name must parse and be written back exactly. A name with no suffix is attempt 1. A
// "-1" or "-02" suffix is rejected, so each attempt has one spelling. Impossible days, months or
// hours are refused, and a trailing ".ini" is allowed.
TEST(BookHistoryTest, VersionNamesAreReadOnlyAsTheyAreWritten) {
  const struct {
    const char* name;
    bool valid;
    int attempt;
  } cases[] = {
      {"20261212-231544", true, 1},     {"20261212-231544-2", true, 2},
      {"20240229-000000", true, 1},     {"20261212-231544-17.ini", true, 17},
      {"20230229-000000", false, 0},    {"20261312-000000", false, 0},
      {"20261212-240000", false, 0},    {"20261212-231544-1", false, 0},
      {"20261212-231544-02", false, 0}, {"20261212-2315", false, 0},
      {"2026121a-231544", false, 0},    {"20261212_231544", false, 0},
      {"20261212-231544x", false, 0},   {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::tm local{};
    int attempt = 0;
    ASSERT_EQ(ParseVersionName(c.name, local, attempt), c.valid);
    // A rejected name leaves attempt and local unchecked.
    if (!c.valid) continue;
    EXPECT_EQ(attempt, c.attempt);
    // Cuts at the first dot, so "-17.ini" is compared as "-17"; a name without a dot stays whole,
    // since find returns npos.
    const std::string bare = std::string(c.name).substr(0, std::string(c.name).find('.'));
    // Attempt 1 is written with no suffix, which is why a bare name round-trips and "-1" must be
    // rejected.
    EXPECT_EQ(VersionName(local, attempt), bare);
  }
}

class BookHistoryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(book, "version one");
    // Version names come from the book's modification time, so pinning it makes every expected
    // name computable.
    SetModificationTime(book, kNoon);
  }
  std::string NameAt(std::time_t time, int attempt = 1) const {
    // Goes through LocalTimeOf so that expected names use the same local zone as the code under
    // test.
    return VersionName(LocalTimeOf(time), attempt);
  }
  std::vector<std::string> Listed() const {
    std::vector<HistoryVersion> versions;
    // ListVersions returns an error code that is empty on success; it lists newest first, as the
    // expected orders below show.
    EXPECT_FALSE(ListVersions(book, versions));
    std::vector<std::string> names;
    for (const HistoryVersion& version : versions) names.push_back(version.name);
    return names;
  }
  // Lists every entry in the folder, not only valid version names, so that a staging file left
  // behind would be counted.
  std::vector<std::filesystem::path> InHistory() const {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder(book))) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  const std::filesystem::path book = folder / DataFileName();
};

TEST_F(BookHistoryFolderTest, KeepsBytesOnceEachUnderTheBooksTime) {
  EXPECT_TRUE(Listed().empty());  // no history yet is an empty one

  std::filesystem::path kept;
  // The version is named after the book's time, kNoon, not after the now passed in, kNoon plus a
  // day.
  ASSERT_FALSE(KeepVersionBytes(book, "version one", &kept, kNoon + kDay));
  EXPECT_EQ(HistoryFolder(book), folder / std::filesystem::path(u8"数据.历史"));
  EXPECT_EQ(kept, HistoryFolder(book) / (NameAt(kNoon) + ".ini"));
  EXPECT_EQ(ReadBytes(kept), "version one");
  // The kept copy keeps the book's modification time.
  EXPECT_EQ(ModificationTime(kept), kNoon);

  // The same bytes again: nothing new. Other bytes in the same second: the second attempt.
  std::filesystem::path again;
  // Bytes equal to an existing version give back that version's path and write nothing.
  ASSERT_FALSE(KeepVersionBytes(book, "version one", &again, kNoon + kDay));
  EXPECT_EQ(again, kept);
  WriteBytes(book, "version two");
  SetModificationTime(book, kNoon);
  std::filesystem::path second;
  // Different bytes with the same modification time take attempt 2 within that second.
  ASSERT_FALSE(KeepVersionBytes(book, "version two", &second, kNoon + kDay));
  EXPECT_EQ(ReadBytes(second), "version two");
  // Attempt 2 is listed first, as the newer of the two.
  EXPECT_EQ(Listed(), (std::vector<std::string>{NameAt(kNoon, 2), NameAt(kNoon)}));
  // Only versions: no staging file left behind.
  EXPECT_EQ(InHistory().size(), 2u);

  // FindVersion takes a name with or without ".ini", and gives nothing for a well-formed name that
  // is absent or for a name that is not in version form.
  const std::optional<HistoryVersion> found = FindVersion(book, NameAt(kNoon, 2));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, second);
  EXPECT_TRUE(FindVersion(book, NameAt(kNoon) + ".ini"));
  EXPECT_FALSE(FindVersion(book, "20000101-000000"));
  EXPECT_FALSE(FindVersion(book, "数据"));
}

TEST_F(BookHistoryFolderTest, MovesAReplacedFileInOrDropsItWhenTheNewestHoldsIt) {
  const std::filesystem::path replaced = folder / std::filesystem::path(u8"数据.ini.old-0123abcd");
  WriteBytes(replaced, "put aside");
  SetModificationTime(replaced, kNoon - kHour);
  std::filesystem::path kept;
  // The put-aside file is moved into the history rather than copied, and it is named after its own
  // time, one hour before noon.
  ASSERT_FALSE(KeepVersionFile(book, replaced, "put aside", &kept, kNoon));
  EXPECT_FALSE(std::filesystem::exists(replaced));
  EXPECT_EQ(kept.filename(), NameAt(kNoon - kHour) + ".ini");
  EXPECT_EQ(ReadBytes(kept), "put aside");

  WriteBytes(replaced, "put aside");
  std::filesystem::path same;
  // The newest version already holds these bytes, so the file is dropped and no second version
  // appears.
  ASSERT_FALSE(KeepVersionFile(book, replaced, "put aside", &same, kNoon));
  EXPECT_EQ(same, kept);
  EXPECT_FALSE(std::filesystem::exists(replaced));
  EXPECT_EQ(InHistory().size(), 1u);
}

TEST_F(BookHistoryFolderTest, EachVersionKeptThinsTheHistoryByTheRules) {
  KeepRules rules;
  rules.last = 2;
  rules.days = 0;
  for (int i = 0; i < 5; ++i) {
    // Each version gets an hour-later time and so a name of its own. Versions are thinned after
    // every keep, so at most two remain even mid-loop.
    SetModificationTime(book, kNoon + i * kHour);
    ASSERT_FALSE(KeepVersionBytes(book, "bytes " + std::to_string(i), nullptr, kNoon, rules));
  }
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{NameAt(kNoon + 4 * kHour), NameAt(kNoon + 3 * kHour)}));
  EXPECT_EQ(InHistory().size(), 2u);
}

// Many saves in one second (a script): each later version takes a later name than those before
// it, never one the rules freed, which would make it look older than the versions it follows.
TEST_F(BookHistoryFolderTest, SavesInOneSecondKeepTheirOrder) {
  KeepRules rules;
  rules.last = 3;
  rules.days = 0;
  for (int i = 0; i < 6; ++i) {
    // All six share the book's time, kNoon. With last at 3, the fourth save leaves attempts 2, 3
    // and 4, and the next attempt is 5, not the freed 1.
    ASSERT_FALSE(KeepVersionBytes(book, "bytes " + std::to_string(i), nullptr, kNoon, rules));
  }
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{NameAt(kNoon, 6), NameAt(kNoon, 5), NameAt(kNoon, 4)}));
  const std::optional<HistoryVersion> newest = FindVersion(book, NameAt(kNoon, 6));
  ASSERT_TRUE(newest);
  // Attempt 6 holds the sixth save's bytes, "bytes 5".
  EXPECT_EQ(ReadBytes(newest->path), "bytes 5");
}

// A history that cannot be made (here a file in its place) loses nothing: the save goes on, the
// book is replaced, and the save says that no version was kept.
TEST_F(BookHistoryFolderTest, AVersionThatCannotBeKeptIsSaidAndTheSaveGoesOn) {
  // A plain file in the history folder's place makes creating the folder fail with
  // not_a_directory.
  WriteBytes(HistoryFolder(book), "not a folder");
  ASSERT_TRUE(SaveDataFileAs(book, kOld.settings, kOld.table).ok());
  // With the default out path and now, the failure comes back as the returned error code.
  EXPECT_EQ(KeepVersionBytes(book, kOld.Bytes()), std::errc::not_a_directory);

  // The disk state says the book on disk is kOld, which the save checks before replacing it.
  DiskState disk = SeenAs(kOld);
  const SaveResult saved = SaveDataFile(book, kNew.settings, kNew.table, disk);
  EXPECT_TRUE(saved.ok());
  // The history failure is reported beside a successful save rather than failing it.
  EXPECT_EQ(saved.history_error, std::errc::not_a_directory);
  EXPECT_TRUE(saved.history_version.empty());
  EXPECT_EQ(ReadBytes(book), kNew.Bytes());
  EXPECT_EQ(ReadBytes(HistoryFolder(book)), "not a folder");
  // The folder holds only the book and the blocking file, so the save left no staging file behind.
  EXPECT_EQ(folder.Entries(),
            (std::vector<std::filesystem::path>{DataFileName(), HistoryFolder(book).filename()}));

  // Once the way is clear, the next save keeps the book as it was.
  std::filesystem::remove(HistoryFolder(book));
  const SaveResult next = SaveDataFile(book, kOld.settings, kOld.table, disk);
  ASSERT_TRUE(next.ok());
  EXPECT_FALSE(next.history_error);
  // The kept version holds kNew, the book as it was before this second save.
  EXPECT_EQ(ReadBytes(next.history_version), kNew.Bytes());
}

}  // namespace
}  // namespace varnelle
