#include "interchange/csv_table.h"

namespace varnelle {

namespace {

class CsvScanner {
 public:
  CsvScanner(QStringView text, QChar separator) : text_(text), separator_(separator) {}

  bool Read(const std::function<bool(CsvRow&)>& take, ImportError& error);

 private:
  bool AtLineEnd() const { return at_ < text_.size() && IsLineBreak(text_[at_]); }
  static bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }
  // Steps over CR LF, LF or a lone CR.
  void SkipLineEnd();
  bool ReadRow(CsvRow& row);
  bool ReadQuoted(QString& field);
  bool ReadPlain(QString& field);
  bool Fail(ImportError::Kind kind, qint64 line, const QString& detail);

  QStringView text_;
  QChar separator_;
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
  if (text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n') ++at_;
  ++at_;
  ++line_;
}

bool CsvScanner::ReadRow(CsvRow& row) {
  row.line = line_;
  for (;;) {
    QString field;
    const bool ok = at_ < text_.size() && text_[at_] == u'"' ? ReadQuoted(field) : ReadPlain(field);
    if (!ok) return false;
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
  ++at_;
  for (;;) {
    if (at_ >= text_.size()) {
      return Fail(ImportError::kUnterminatedQuote, opened,
                  QStringLiteral("第 %1 行开始的引号没有结束").arg(opened));
    }
    const QChar c = text_[at_];
    if (c == u'"') {
      if (at_ + 1 < text_.size() && text_[at_ + 1] == u'"') {
        field += c;
        at_ += 2;
        continue;
      }
      ++at_;
      break;
    }
    // A line break inside the field: CR LF counts as one line, as it does between rows.
    if (c == u'\n' || (c == u'\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != u'\n'))) {
      ++line_;
    }
    field += c;
    ++at_;
  }
  // Text after the closing quote, as some programs write it: the quote was a quote after all, and
  // the field goes on to the next comma or line end, so that nothing is lost and no row swallowed.
  if (at_ < text_.size() && text_[at_] != separator_ && !AtLineEnd()) {
    field += u'"';
    QString rest;
    ReadPlain(rest);
    field += rest;
  }
  return true;
}

// An unquoted field; a quote inside it is a character like any other.
bool CsvScanner::ReadPlain(QString& field) {
  const qsizetype start = at_;
  while (at_ < text_.size() && text_[at_] != separator_ && !AtLineEnd()) ++at_;
  field = text_.mid(start, at_ - start).toString();
  return true;
}

bool CsvScanner::Fail(ImportError::Kind kind, qint64 line, const QString& detail) {
  error_ = {kind, line, detail};
  return false;
}

}  // namespace

bool ReadCsvRows(QStringView text, QChar separator, const std::function<bool(CsvRow&)>& take,
                 ImportError& error) {
  return CsvScanner(text, separator).Read(take, error);
}

}  // namespace varnelle
