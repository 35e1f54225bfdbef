/*
 * Inserts pasted or dropped data only when it names at least one format.
 */
#include "shell/note_box.h"

#include <QMimeData>

namespace varnelle {

void NoteBox::insertFromMimeData(const QMimeData* source) {
  if (source != nullptr && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace varnelle
