#include "interchange/csv_table.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace varnelle {
namespace {

using test::CaseName;

// Every row of the text at once; on a fault, `rows` stays as it was.
bool ReadCsvTable(const QByteArray& text, char separator, std::vector<CsvRow>& rows,
                  ImportError& error) {
  std::vector<CsvRow> read;
  const auto take = [&read](CsvRow& row) {
    read.push_back(std::move(row));
    return true;
  };
  if (!ReadCsvRows(text, separator, take, error)) return false;
  rows = std::move(read);
  return true;
}

struct TableCase {
  const char* name;
  const char16_t* text;
  std::vector<std::vector<QString>> fields;
  std::vector<qint64> lines;
};

class CsvTableReads : public ::testing::TestWithParam<TableCase> {};

TEST_P(CsvTableReads, RowsAndTheirLines) {
  const TableCase& c = GetParam();
  std::vector<CsvRow> rows;
  ImportError error;
  ASSERT_TRUE(ReadCsvTable(QString::fromUtf16(c.text).toUtf8(), ',', rows, error))
      << error.detail.toStdString();
  ASSERT_EQ(rows.size(), c.fields.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].fields, c.fields[i]) << "row " << i;
    EXPECT_EQ(rows[i].line, c.lines[i]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTableReads,
    ::testing::Values(
        TableCase{"LfWithFinalEnd", u"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        TableCase{"NoFinalEnd", u"a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        TableCase{"CrLf", u"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        TableCase{"LoneCrEndsRow", u"a,b\r1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        TableCase{"QuotedCommaAndDoubledQuote",
                  u"a,b\n\"x,y\",\"say \"\"hi\"\"\"\n",
                  {{"a", "b"}, {"x,y", "say \"hi\""}},
                  {1, 2}},
        // Line breaks inside quotes are kept as they are and counted for the next row's line.
        TableCase{"QuotedLineBreaks",
                  u"a,b\n\"l1\nl2\",\"c\r\nd\re\"\nn,m",
                  {{"a", "b"}, {"l1\nl2", "c\r\nd\re"}, {"n", "m"}},
                  {1, 2, 6}},
        TableCase{"EmptyFields",
                  u"a,b,c\n,,\n\"\",x,\n",
                  {{"a", "b", "c"}, {"", "", ""}, {"", "x", ""}},
                  {1, 2, 3}},
        TableCase{"TrailingCommaAtEnd", u"a,b\n1,", {{"a", "b"}, {"1", ""}}, {1, 2}},
        TableCase{"EmptyLinesSkipped", u"\na,b\r\n\r\n1,2\n\n", {{"a", "b"}, {"1", "2"}}, {2, 4}},
        TableCase{"SpacesKept", u"a,b\n x ,\" y \"", {{"a", "b"}, {" x ", " y "}}, {1, 2}},
        // Rows as long as they are: the layout decides what a short or long row means.
        // A stray quote is kept as a character, and ends no row.
        TableCase{"TextAfterClosingQuote",
                  u"a,b\n\"x\"y,z\n1,2",
                  {{"a", "b"}, {"x\"y", "z"}, {"1", "2"}},
                  {1, 2, 3}},
        TableCase{"QuoteInPlainField", u"a,b\nx\"y,z", {{"a", "b"}, {"x\"y", "z"}}, {1, 2}},
        TableCase{
            "RaggedRows", u"a,b\n1\n1,2,3\n", {{"a", "b"}, {"1"}, {"1", "2", "3"}}, {1, 2, 3}},
        TableCase{"Nothing", u"", {}, {}}),
    CaseName());

struct ErrorCase {
  const char* name;
  const char16_t* text;
  ImportError::Kind kind;
  qint64 line;
};

class CsvTableRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CsvTableRefuses, WithTheLine) {
  const ErrorCase& c = GetParam();
  std::vector<CsvRow> rows{CsvRow{7, {"kept"}}};
  ImportError error;
  ASSERT_FALSE(ReadCsvTable(QString::fromUtf16(c.text).toUtf8(), ',', rows, error));
  EXPECT_EQ(error.kind, c.kind);
  EXPECT_EQ(error.line, c.line);
  EXPECT_FALSE(error.detail.isEmpty());
  ASSERT_EQ(rows.size(), 1u);  // untouched
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTableRefuses,
    ::testing::Values(
        // The line where the quote opens, not the end of the file.
        ErrorCase{"UnterminatedQuote", u"a,b\n1,2\n\"x\ny,z\n", ImportError::kUnterminatedQuote, 3},
        // Lines inside an earlier quoted field are counted, CR LF as one.
        ErrorCase{"AfterMultiLineField", u"a,b\r\n\"1\r\n2\r3\",x\r\n4,\"5\r\n",
                  ImportError::kUnterminatedQuote, 5}),
    CaseName());

}  // namespace
}  // namespace varnelle
