#pragma once

#include <QPlainTextEdit>

namespace varnelle {

// The multi-line note box. Qt 6.4's plain-text box reads the first format of pasted or dropped
// data without checking that there is one, so Ctrl+V with an empty clipboard crashed the program
// and lost every change since the last save. Data with no format is ignored here instead.
class NoteBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace varnelle
