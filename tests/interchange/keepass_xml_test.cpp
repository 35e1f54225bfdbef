/*
 * Tests the KeePass XML path in both directions: WriteKeePassXml output is read back by
 * ReadForeignFile, walked element by element for the structure KeePass expects, and checked for
 * reported losses of characters XML cannot hold. A hand-written KeePass file checks nested groups,
 * history, the recycle bin and custom strings on import, and a parameterised suite checks each
 * refusal kind with the line it names. Every read goes through Import, so the format is always
 * detected from the bytes rather than named.
 */
#include <gtest/gtest.h>
#include <QXmlStreamReader>

#include <set>
#include <vector>

#include "interchange/interchange.h"
#include "print_entry.h"
#include "support/case_name.h"

namespace varnelle {

namespace {

using namespace Qt::StringLiterals;
using test::CaseName;

// Calls the overload with no encoding, so the reader must recognise the XML by its content alone.
bool Import(const QByteArray& bytes, ForeignFile& file, ImportError& error) {
  return ReadForeignFile(bytes, file, error);
}

// Texts that parsers or writers tend to change: Chinese, the separators of the book's own file,
// every kind of line break, markup characters, spaces at the ends, a character outside the BMP,
// and empty fields.
const std::vector<PortableEntry> kAwkward{
    {u"网站-甲=乙"_s, u"张三"_s, u"p<&>\"'=-]]>"_s, u"第一行\n第二行\r单独的 CR\r\nCR LF\n\n"_s},
    {u"  spaced  "_s, u"\ttab\t"_s, u"\r"_s, u"\n"_s},
    {u"😀 emoji"_s, u""_s, u""_s, u""_s},
    {u""_s, u""_s, u""_s, u""_s},
};

// kAwkward goes out and comes back unchanged, so the writer must escape markup and keep every line
// break, end space and non-BMP character.
TEST(KeePassXml, RoundTripGivesTheSameTexts) {
  ExportReport report;
  const QByteArray xml = WriteKeePassXml(kAwkward, report);
  EXPECT_TRUE(report.losses.empty());
  ForeignFile file;
  ImportError error;
  ASSERT_TRUE(Import(xml, file, error)) << error.detail.toStdString();
  EXPECT_EQ(file.format, ForeignFormat::kKeePassXml);
  // The entry with nothing in it is left out, as in every format.
  EXPECT_EQ(file.entries, std::vector<PortableEntry>(kAwkward.begin(), kAwkward.end() - 1));
  // The all-empty fourth entry is not dropped silently; it is counted here instead.
  EXPECT_EQ(file.empty_entries, 1u);
}

// The writer still emits the empty entry, so four Entry elements are expected here even though the
// reader drops one of them.
TEST(KeePassXml, WritesWhatKeePassReads) {
  ExportReport report;
  const QByteArray xml = WriteKeePassXml(kAwkward, report);
  ASSERT_TRUE(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8")"));

  // Every entry: a UUID of 16 bytes unique in the file, the five standard strings, the password
  // marked ProtectInMemory and nothing marked Protected (that would mean encrypted).
  QXmlStreamReader reader(xml);
  // Collects every UUID at any depth, so the uniqueness check covers the group's UUID as well as
  // the entries'.
  std::set<QByteArray> uuids;
  // A stack of open element names, pushed at each start element and popped at each end, so joining
  // it gives the current element's path.
  QStringList path;
  int entries = 0;
  QStringList keys;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      path.append(reader.name().toString());
      if (path.join(u'/') == u"KeePassFile/Root/Group/Entry") {
        ++entries;
        keys.clear();
      }
      if (reader.name() == u"UUID") {
        // readElementText consumes the end element, so the end is never seen by the loop and the
        // name is popped here instead.
        const QByteArray uuid = QByteArray::fromBase64(reader.readElementText().toLatin1());
        EXPECT_EQ(uuid.size(), 16);
        EXPECT_TRUE(uuids.insert(uuid).second);
        path.removeLast();
      } else if (reader.name() == u"Key") {
        keys.append(reader.readElementText());
        path.removeLast();
      } else if (reader.name() == u"Value") {
        EXPECT_TRUE(reader.attributes().value(QStringLiteral("Protected")).isEmpty());
        EXPECT_EQ(reader.attributes().value(QStringLiteral("ProtectInMemory")) == u"True",
                  keys.last() == u"Password");
      }
    } else if (reader.isEndElement()) {
      if (path.join(u'/') == u"KeePassFile/Root/Group/Entry") {
        // The keys in the order they were written, which is alphabetical, checked when each Entry
        // closes.
        EXPECT_EQ(keys, (QStringList{"Notes", "Password", "Title", "URL", "UserName"}));
      }
      path.removeLast();
    }
  }
  ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(entries, static_cast<int>(kAwkward.size()));
  // Five UUIDs: four entries plus the one group.
  EXPECT_EQ(uuids.size(), kAwkward.size() + 1);  // and the group's
}

// Each loss records its entry index, its field and how many UTF-16 units were removed.
TEST(KeePassXml, CharactersXmlCannotCarryAreLeftOutAndReported) {
  const std::vector<PortableEntry> entries{
      {"fine", "fine", "fine", "fine"},
      {u"a\x01"_s, "b",
       QString::fromUtf16(u"p\x0B\x0C\x1F"
                          u"q"),
       QString::fromUtf16(u"n\xFFFF") + QChar(0xD800)},
      {"x", QString(QChar(0xDC00)) + u"y"_s, "", QString::fromUtf16(u"\0z", 2)},
  };
  ExportReport report;
  const QByteArray xml = WriteKeePassXml(entries, report);
  ASSERT_EQ(report.losses.size(), 5u);
  // Entry 1 loses 1 unit from the title (0x01), 3 from the password (0x0B, 0x0C, 0x1F) and 2 from
  // the note (U+FFFF and a lone high surrogate). Entry 2 loses a lone low surrogate from the
  // account and a NUL from the note. Losses are listed by entry, then in field order.
  const std::vector<std::tuple<std::size_t, EntryField, qsizetype>> expected{
      {1, EntryField::kPlatform, 1}, {1, EntryField::kPassword, 3}, {1, EntryField::kNote, 2},
      {2, EntryField::kAccount, 1},  {2, EntryField::kNote, 1},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.losses[i].entry, std::get<0>(expected[i])) << i;
    EXPECT_EQ(report.losses[i].field, std::get<1>(expected[i])) << i;
    EXPECT_EQ(report.losses[i].removed, std::get<2>(expected[i])) << i;
  }

  // The file is still well-formed and carries the rest of each text.
  ForeignFile file;
  ImportError error;
  ASSERT_TRUE(Import(xml, file, error)) << error.detail.toStdString();
  // What survives the stripping: "a", "pq" and "n" in entry 1, and "y" and "z" in entry 2.
  const std::vector<PortableEntry> carried{
      {"fine", "fine", "fine", "fine"}, {"a", "b", "pq", "n"}, {"x", "y", "", "z"}};
  EXPECT_EQ(file.entries, carried);
}

// What KeePass itself writes: nested groups, a recycle bin named in Meta (after Root would be
// legal too), history, custom strings, a TOTP, and URLs with and without a title.
constexpr const char* kForeignXml = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>
<KeePassFile>
	<Meta>
		<Generator>KeePass</Generator>
		<RecycleBinEnabled>True</RecycleBinEnabled>
		<RecycleBinUUID>cmVjeWNsZWJpbi0tLS0tLQ==</RecycleBinUUID>
	</Meta>
	<Root>
		<Group>
			<UUID>cm9vdC0tLS0tLS0tLS0tLQ==</UUID>
			<Name>Database</Name>
			<Entry>
				<UUID>ZW50cnktb25lLS0tLS0tLQ==</UUID>
				<String><Key>Title</Key><Value>Mail</Value></String>
				<String><Key>UserName</Key><Value>me</Value></String>
				<String><Key>Password</Key><Value ProtectInMemory="True">now</Value></String>
				<String><Key>URL</Key><Value>https://mail.example</Value></String>
				<String><Key>Notes</Key><Value>own note</Value></String>
				<String><Key>otp</Key><Value>otpauth://totp/x?secret=ABC</Value></String>
				<String><Key>PIN</Key><Value>1234</Value></String>
				<String><Key>Empty</Key><Value/></String>
				<Binary><Key>a.txt</Key><Value Ref="0"/></Binary>
				<History>
					<Entry>
						<UUID>ZW50cnktb25lLS0tLS0tLQ==</UUID>
						<String><Key>Title</Key><Value>Old mail</Value></String>
						<String><Key>Password</Key><Value ProtectInMemory="True">before</Value></String>
					</Entry>
				</History>
			</Entry>
			<Group>
				<UUID>c3ViLS0tLS0tLS0tLS0tLQ==</UUID>
				<Name>Sub</Name>
				<Group>
					<UUID>ZGVlcC0tLS0tLS0tLS0tLQ==</UUID>
					<Name>Deep</Name>
					<Entry>
						<String><Key>URL</Key><Value>https://deep.example</Value></String>
						<String><Key>Password</Key><Value>d</Value></String>
					</Entry>
				</Group>
			</Group>
			<Group>
				<UUID>cmVjeWNsZWJpbi0tLS0tLQ==</UUID>
				<Name>Recycle Bin</Name>
				<Entry><String><Key>Title</Key><Value>Deleted</Value></String></Entry>
				<Group>
					<UUID>aW5zaWRlYmluLS0tLS0tLQ==</UUID>
					<Entry><String><Key>Title</Key><Value>Deleted too</Value></String></Entry>
				</Group>
			</Group>
		</Group>
		<DeletedObjects/>
	</Root>
</KeePassFile>
)";

// The bin is found by matching Meta's RecycleBinUUID to a group's UUID, and a group nested inside
// the bin is skipped too. History copies and the Binary are not imported.
TEST(KeePassXml, ReadsGroupsSkipsHistoryAndRecycleBin) {
  ForeignFile file;
  ImportError error;
  ASSERT_TRUE(Import(kForeignXml, file, error)) << error.detail.toStdString();
  // The Empty custom string adds no note line. The Deep entry has no title, so it takes its URL as
  // its name, and then the URL is not repeated in the note.
  const std::vector<PortableEntry> expected{
      {"Mail", "me", "now",
       u"own note\n网址：https://mail.example\nTOTP：otpauth://totp/x?secret=ABC\nPIN：1234"_s},
      {"https://deep.example", "", "d", ""},
  };
  EXPECT_EQ(file.entries, expected);
}

struct RefusedXml {
  const char* name;
  const char* xml;
  ImportError::Kind kind;
  qint64 line;
};

class KeePassXmlRefused : public ::testing::TestWithParam<RefusedXml> {};

// The file starts with a leftover entry, to show that a refused read clears entries rather than
// leaving them as they were.
TEST_P(KeePassXmlRefused, WithNoEntries) {
  const RefusedXml& c = GetParam();
  ForeignFile file;
  file.entries.push_back({"left", "over", "", ""});
  ImportError error;
  ASSERT_FALSE(Import(c.xml, file, error));
  EXPECT_EQ(error.kind, c.kind);
  EXPECT_EQ(error.line, c.line);
  EXPECT_FALSE(error.detail.isEmpty());
  EXPECT_TRUE(file.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeePassXmlRefused,
    ::testing::Values(
        // The inner XML of a .kdbx file: its stream key is in the file's header, not here.
        RefusedXml{"ProtectedValue",
                   "<KeePassFile><Root><Group>\n"
                   "<Entry><String><Key>Title</Key><Value>ok</Value></String></Entry>\n"
                   "<Entry><String><Key>Password</Key>\n"
                   "<Value Protected=\"True\">q2FsbA==</Value></String></Entry>\n"
                   "</Group></Root></KeePassFile>",
                   ImportError::kProtectedValue, 4},
        // An entity kept in another file would read as nothing, silently.
        RefusedXml{"EntityOutsideTheFile",
                   "<!DOCTYPE KeePassFile [<!ENTITY pw SYSTEM \"pw.txt\">]>\n"
                   "<KeePassFile><Root><Group><Entry><String><Key>Password</Key>\n"
                   "<Value>&pw;</Value></String></Entry></Group></Root></KeePassFile>",
                   ImportError::kUnreadEntity, 1},
        RefusedXml{"Malformed",
                   "<KeePassFile><Root><Group>\n<Entry>\n</Group></Root></KeePassFile>",
                   ImportError::kMalformedXml, 3},
        RefusedXml{"CutShort", "<KeePassFile><Root><Group>\n<Entry>", ImportError::kMalformedXml,
                   2},
        RefusedXml{"FaultAfterRoot", "<KeePassFile><Root/></KeePassFile>\n<Trailing/>",
                   ImportError::kMalformedXml, 2},
        RefusedXml{"OtherXml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<html/>",
                   ImportError::kUnknownFormat, 2}),
    CaseName());

}  // namespace
}  // namespace varnelle
