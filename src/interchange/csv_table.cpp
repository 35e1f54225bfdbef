#include "interchange/csv_table.h"

namespace varnelle {

namespace {

class CsvScanner {
 public:
  CsvScanner(QByteArrayView text, char separator) : text_(text), separator_(separator) {}

  bool Read(const std::function<bool(CsvRow&)>& take, ImportError& error);

 private:
  bool AtLineEnd() const { return at_ < text_.size() && IsLineBreak(text_[at_]); }
  static bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
  // Steps over CR LF, LF or a lone CR.
  void SkipLineEnd();
  bool ReadRow(CsvRow& row);
  bool ReadQuoted(QString& field);
  // The bytes of an unquoted field (a quote inside it is a character like any other).
  QByteArrayView ReadPlain();
  bool Fail(ImportError::Kind kind, qint64 line, const QString& detail);

  QByteArrayView text_;
  char separator_;
  qsizetype at_ = 0;
  qint64 line_ = 1;
  ImportError error_;
};

bool CsvScanner::Read(const std::function<bool(CsvRow&)>& take, ImportError& error) {
  CsvRow row;
  while (at_ < text_.size()) {
    if (AtLineEnd()) {  // an empty line
      SkipLineEnd();
      continue;
    }
    row.fields.clear();
    if (!ReadRow(row)) {
      error = error_;
      return false;
    }
    if (!take(row)) return false;
  }
  return true;
}

void CsvScanner::SkipLineEnd() {
  if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
  ++at_;
  ++line_;
}

bool CsvScanner::ReadRow(CsvRow& row) {
  row.line = line_;
  for (;;) {
    QString field;
    if (at_ < text_.size() && text_[at_] == '"') {
      if (!ReadQuoted(field)) return false;
    } else {
      field = QString::fromUtf8(ReadPlain());
    }
    row.fields.push_back(std::move(field));
    if (at_ < text_.size() && text_[at_] == separator_) {
      ++at_;
      continue;
    }
    if (at_ < text_.size()) SkipLineEnd();
    return true;
  }
}

bool CsvScanner::ReadQuoted(QString& field) {
  const qint64 opened = line_;
  QByteArray bytes;
  ++at_;
  for (;;) {
    // The run up to the next quote is taken whole; only the line breaks in it are counted.
    qsizetype quote = at_;
    while (quote < text_.size() && text_[quote] != '"') {
      const char c = text_[quote];
      // CR LF counts as one line, as it does between rows.
      if (c == '\n' || (c == '\r' && (quote + 1 >= text_.size() || text_[quote + 1] != '\n'))) {
        ++line_;
      }
      ++quote;
    }
    bytes += text_.sliced(at_, quote - at_);
    if (quote >= text_.size()) {
      return Fail(ImportError::kUnterminatedQuote, opened,
                  QStringLiteral("第 %1 行开始的引号没有结束").arg(opened));
    }
    at_ = quote + 1;
    if (at_ < text_.size() && text_[at_] == '"') {  // a doubled quote is one quote of the text
      bytes += '"';
      ++at_;
      continue;
    }
    break;
  }
  // Text after the closing quote, as some programs write it: the quote was a quote after all, and
  // the field goes on to the next comma or line end, so that nothing is lost and no row swallowed.
  if (at_ < text_.size() && text_[at_] != separator_ && !AtLineEnd()) {
    bytes += '"';
    bytes += ReadPlain();
  }
  field = QString::fromUtf8(bytes);
  return true;
}

QByteArrayView CsvScanner::ReadPlain() {
  const qsizetype start = at_;
  while (at_ < text_.size() && text_[at_] != separator_ && !AtLineEnd()) ++at_;
  return text_.sliced(start, at_ - start);
}

bool CsvScanner::Fail(ImportError::Kind kind, qint64 line, const QString& detail) {
  error_ = {kind, line, detail};
  return false;
}

}  // namespace

bool ReadCsvRows(QByteArrayView text, char separator, const std::function<bool(CsvRow&)>& take,
                 ImportError& error) {
  return CsvScanner(text, separator).Read(take, error);
}

}  // namespace varnelle
