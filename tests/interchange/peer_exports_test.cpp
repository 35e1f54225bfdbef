// The export files that other password managers' own test suites hold, read from where they sit
// beside the project (they are never copied into it: their licences are their projects'). Each
// file of a format we read comes in with the entries it holds; each of a format we do not read is
// refused as such, with nothing imported.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "interchange/interchange.h"
#include "print_entry.h"

namespace varnelle {
namespace {

// One row of the table: the format the reader must report, and how many entries and non-entry
// items it must count. Left as {}, the format is nullopt and both counts are zero.
struct Expected {
  std::optional<ForeignFormat> format;  // nullopt: refused
  std::size_t entries = 0;
  std::size_t not_entries = 0;  // folders, cards, identities
};

// By path under the folder. The counts are the logins and notes each file holds, as its own
// project's tests count them.
const std::map<std::string, Expected>& Table() {
  // Built once on the first call. Keys are relative paths with forward slashes, the form the test
  // builds with generic_string. A file's folder does not decide refusal; only its row does.
  // Several files under "unsupported/" carry a format and must be read, e.g.
  // "unsupported/pass-import_nordpass.csv" with 14 entries and 6 not_entries. A row with a format
  // and 0 entries, like several broken XML files, must still be accepted as that format.
  static const std::map<std::string, Expected> table = {
      {"bitwarden-csv/firefox_LoginCSVImport_bitwarden.csv", {ForeignFormat::kBitwardenCsv, 2}},
      {"bitwarden-csv/pass-import_bitwarden-org.csv", {ForeignFormat::kBitwardenCsv, 14}},
      {"bitwarden-csv/pass-import_bitwarden-other.csv", {ForeignFormat::kBitwardenCsv, 3}},
      {"bitwarden-csv/pass-import_bitwarden.csv", {ForeignFormat::kBitwardenCsv, 14}},
      {"bitwarden-csv/saveoursecrets_bitwarden-export.csv", {ForeignFormat::kBitwardenCsv, 2}},
      {"chrome-csv/bitwarden-clients_note-data.csv", {ForeignFormat::kBrowserCsv, 1}},
      {"chrome-csv/chromium_SinglePassword_notes.posix.csv", {ForeignFormat::kBrowserCsv, 1}},
      {"chrome-csv/chromium_SinglePassword_notes.win.csv", {ForeignFormat::kBrowserCsv, 1}},
      {"chrome-csv/chromium_WritesNames_nonotes.posix.csv", {ForeignFormat::kBrowserCsv, 2}},
      {"chrome-csv/chromium_WritesNames_notes.win.csv", {ForeignFormat::kBrowserCsv, 2}},
      {"chrome-csv/firefox_LoginCSVImport_chrome.csv", {ForeignFormat::kBrowserCsv, 1}},
      {"chrome-csv/firefox_LoginCSVImport_duplicate_logins.csv", {ForeignFormat::kBrowserCsv, 2}},
      {"chrome-csv/pass-import_chrome.csv", {ForeignFormat::kBrowserCsv, 14}},
      {"chrome-csv/saveoursecrets_chrome-export-note.csv", {ForeignFormat::kBrowserCsv, 1}},
      {"chrome-csv/saveoursecrets_chrome-export.csv", {ForeignFormat::kBrowserCsv, 2}},
      {"firefox-csv/bitwarden-jslib_firefoxAccountsData.csv", {ForeignFormat::kFirefoxCsv, 1, 1}},
      {"firefox-csv/bitwarden-jslib_simplePasswordData.csv", {ForeignFormat::kFirefoxCsv, 1}},
      {"firefox-csv/firefox_LoginCSVImport_firefox_auth_unquoted.csv",
       {ForeignFormat::kFirefoxCsv, 1}},
      {"firefox-csv/firefox_LoginCSVImport_short_rows.csv", {ForeignFormat::kFirefoxCsv, 2}},
      {"firefox-csv/firefox_LoginCSVImport_some_quoted_fields.csv",
       {ForeignFormat::kFirefoxCsv, 1}},
      {"firefox-csv/firefox_LoginExport_escapes_values.csv", {ForeignFormat::kFirefoxCsv, 1}},
      {"firefox-csv/firefox_LoginExport_multiple_rows.csv", {ForeignFormat::kFirefoxCsv, 27}},
      {"firefox-csv/pass-import_firefox.csv", {ForeignFormat::kFirefoxCsv, 14}},
      {"firefox-csv/saveoursecrets_firefox-export.csv", {ForeignFormat::kFirefoxCsv, 2}},
      {"keepass-xml/bitwarden-jslib_keepass2XmlImporter.xml", {ForeignFormat::kKeePassXml, 1}},
      {"keepass-xml/keepassxc-cli-2.7.4_export_NewDatabase.kdbx.xml",
       {ForeignFormat::kKeePassXml, 2}},
      {"keepass-xml/keepassxc-cli-2.7.4_export_NonAscii.kdbx.xml", {ForeignFormat::kKeePassXml, 1}},
      {"keepass-xml/keepassxc_BrokenDeletedObjects.xml", {ForeignFormat::kKeePassXml, 1}},
      {"keepass-xml/keepassxc_BrokenDifferentEntryHistoryUuid.xml",
       {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_BrokenGroupReference.xml", {ForeignFormat::kKeePassXml, 1}},
      {"keepass-xml/keepassxc_BrokenNoEntryUuid.xml", {ForeignFormat::kKeePassXml, 1}},
      {"keepass-xml/keepassxc_BrokenNoGroupUuid.xml", {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_BrokenNoRootGroup.xml", {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_BrokenTwoRootGroups.xml", {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_BrokenTwoRoots.xml", {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_EmptyUuids.xml", {ForeignFormat::kKeePassXml, 0}},
      {"keepass-xml/keepassxc_NewDatabase.xml", {ForeignFormat::kKeePassXml, 3}},
      {"keepass-xml/pass-import_keepass-other.xml", {ForeignFormat::kKeePassXml, 2}},
      {"keepass-xml/pass-import_keepass.xml", {ForeignFormat::kKeePassXml, 14}},
      {"keepassxc-csv/firefox_LoginCSVImport_keepassxc.csv", {ForeignFormat::kKeePassXcCsv, 1}},
      {"keepassxc-csv/keepassxc-cli-2.7.4_export_NewDatabase.kdbx.csv",
       {ForeignFormat::kKeePassXcCsv, 2}},
      {"keepassxc-csv/keepassxc-cli-2.7.4_export_NonAscii.kdbx.csv",
       {ForeignFormat::kKeePassXcCsv, 1}},
      {"keepassxc-csv/pass-import_keepassx2.csv", {ForeignFormat::kKeePassXcCsv, 14}},
      {"unsupported/bitwarden-jslib_1password_multipleItems.windows.csv",
       {ForeignFormat::kOnePasswordCsv, 4}},
      {"unsupported/bitwarden-jslib_dashlane_credentials.csv", {ForeignFormat::kDashlaneCsv, 1}},
      {"unsupported/bitwarden-jslib_nordpass.login.csv", {ForeignFormat::kNordPassCsv, 1}},
      {"unsupported/bitwarden-jslib_safari_simplePasswordData.csv", {ForeignFormat::kAppleCsv, 1}},
      {"unsupported/pass-import_1password.csv", {ForeignFormat::kOnePasswordCsv, 14}},
      {"unsupported/pass-import_1password4.csv", {ForeignFormat::kOnePasswordCsv, 14}},
      {"unsupported/pass-import_1password8.csv", {ForeignFormat::kOnePasswordCsv, 14}},
      {"unsupported/pass-import_chromesqlite.csv", {}},
      {"unsupported/pass-import_dashlane.csv", {}},
      {"unsupported/pass-import_enpass.csv", {}},
      {"unsupported/pass-import_ff-password-exporter.csv", {}},
      {"unsupported/pass-import_keepass.csv", {ForeignFormat::kKeePass1Csv, 14}},
      {"unsupported/pass-import_keepassx.xml", {}},
      {"unsupported/pass-import_keeper.csv", {}},
      {"unsupported/pass-import_lastpass.csv", {ForeignFormat::kLastPassCsv, 14}},
      {"unsupported/pass-import_nordpass.csv", {ForeignFormat::kNordPassCsv, 14, 6}},
      {"unsupported/pass-import_roboform.csv", {}},
      {"unsupported/saveoursecrets_1password-export.csv", {ForeignFormat::kOnePasswordCsv, 6}},
      {"unsupported/saveoursecrets_macos-export.csv", {ForeignFormat::kAppleCsv, 2}},
      {"unsupported/saveoursecrets_proton_pass_export_2024-08-18.csv",
       {ForeignFormat::kProtonPassCsv, 2, 2}},
  };
  // A reference to the one static map, so the iterators from Table().find and Table().end belong
  // to the same map.
  return table;
}

std::filesystem::path PeerFolder() {
  // The folder is named by VARNELLE_PEER_EXPORTS; it is not searched for when the test runs.
  return std::filesystem::path(VARNELLE_PEER_EXPORTS);
}

TEST(PeerExports, EachFileImportsAsItsFormatOrIsRefused) {
  const std::filesystem::path folder = PeerFolder();
  // A missing folder skips the test rather than failing it, so a checkout without these files
  // still passes.
  if (!std::filesystem::is_directory(folder)) {
    GTEST_SKIP() << "no peer export files at " << folder << " (they are kept beside the project)";
  }
  // Counts the files visited, so that the end of the test can compare it with the table size.
  std::size_t seen = 0;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    // Directories and the provenance notes are not exports. Every other regular file is checked.
    if (!item.is_regular_file() || item.path().filename() == "PROVENANCE.md") continue;
    // On any platform this gives a key such as "chrome-csv/pass-import_chrome.csv", matching the
    // table's form.
    const std::string name = item.path().lexically_relative(folder).generic_string();
    // The trace adds the file name to every failure in this iteration.
    SCOPED_TRACE(name);
    ++seen;
    QFile file(QString::fromStdString(item.path().string()));
    // An unreadable file ends the whole test, so the files after it go unchecked.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ForeignFile read;
    ImportError error;
    // The reader gets the raw bytes. Its bool says whether it accepted them, and on refusal error
    // holds the kind and line.
    const bool ok = ReadForeignFile(file.readAll(), read, error);
    const auto expected = Table().find(name);
    if (expected == Table().end()) {
      // A file with no row is a failure. The message prints everything the reader produced, enough
      // to write the missing row, and the loop goes on.
      ADD_FAILURE() << "not in the table: " << name << " ok=" << ok
                    << " format=" << static_cast<int>(read.format)
                    << " entries=" << read.entries.size() << " not_entries=" << read.not_entries
                    << " error=" << error.kind << " line=" << error.line;
      continue;
    }
    // For a refused format, reading must fail and no entries may be left in read.
    if (!expected->second.format) {
      EXPECT_FALSE(ok) << "read as format " << static_cast<int>(read.format);
      EXPECT_TRUE(read.entries.empty());
      continue;
    }
    // A file that should be readable but is refused stops the test, with the error kind and line.
    ASSERT_TRUE(ok) << "refused: error " << error.kind << " at line " << error.line;
    // All three must match. For example, the Proton Pass row expects 2 entries and 2 not_entries.
    EXPECT_EQ(read.format, *expected->second.format);
    EXPECT_EQ(read.entries.size(), expected->second.entries);
    EXPECT_EQ(read.not_entries, expected->second.not_entries);
  }
  // Every file not in the table has already failed. The count therefore equals the table size only
  // when every row found its file.
  EXPECT_EQ(seen, Table().size()) << "a file of the table is missing";
}

}  // namespace
}  // namespace varnelle
