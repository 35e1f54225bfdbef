#include <gtest/gtest.h>
#include <QDateTime>

#include <vector>

#include "interchange/interchange.h"
#include "print_entry.h"

namespace varnelle {

namespace {

using namespace Qt::StringLiterals;

TEST(KeePassXcCsv, LaidOutAsKeePassXcExports) {
  const QByteArray csv = WriteKeePassXcCsv({{u"网站"_s, "a,b", u"say \"hi\""_s, "l1\nl2"}});
  EXPECT_FALSE(csv.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(csv);
  const QString header =
      u"\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
      u"\"Last Modified\",\"Created\"\n"_s;
  const QString row =
      u"\"Varnelle\",\"网站\",\"a,b\",\"say \"\"hi\"\"\",\"\",\"l1\nl2\",\"\",\"0\","_s;
  ASSERT_TRUE(text.startsWith(header + row)) << text.toStdString();
  // Then the export's time twice, as KeePassXC writes times: "2024-05-01T08:30:00Z".
  const QStringList times = text.mid(header.size() + row.size()).split(u',');
  ASSERT_EQ(times.size(), 2);
  EXPECT_EQ(times[0] + u'\n', times[1]);
  const QString time = times[0].mid(1, times[0].size() - 2);
  EXPECT_EQ(time.size(), 20);
  EXPECT_TRUE(QDateTime::fromString(time, Qt::ISODate).isValid()) << time.toStdString();
}

TEST(KeePassXcCsv, ReadsBackTheSameTexts) {
  // Every text comes back as it went out, CR LF included (this layout writes line breaks as LF);
  // only the entry with nothing in it is left out, as in every format.
  std::vector<PortableEntry> entries{
      {u"网站-甲=乙"_s, u"张三"_s, u"p,\"q\"=-"_s, u"第一行\n第二行\r单独的 CR\r\nCR LF\n\n"_s},
      {"", "", "", ""},
      {"", "only account", "", ""},
      {"  spaced  ", "\t", "\r", "\n"},
  };
  ForeignFile file;
  ImportError error;
  ASSERT_TRUE(ReadForeignFile(WriteKeePassXcCsv(entries), file, error))
      << error.detail.toStdString();
  EXPECT_EQ(file.format, ForeignFormat::kKeePassXcCsv);
  entries.erase(entries.begin() + 1);
  EXPECT_EQ(file.entries, entries);
  EXPECT_EQ(file.empty_entries, 1u);
}

}  // namespace
}  // namespace varnelle
