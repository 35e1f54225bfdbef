#pragma once

#include <QString>
#include <QStringList>

#include "interchange/interchange.h"

namespace varnelle {

// An entry as another password book keeps it, before it becomes four texts.
struct ForeignRecord {
  QString title;
  QString account;
  QString password;
  QString url;
  QString note;
  // Lines for the note with no field of their own ("TOTP：…", "Key：Value", …), in order.
  QStringList extra_lines;
};

// The label and value of a note line, joined by a full-width colon: "网址：https://…".
QString NoteLine(const QString& label, const QString& value);

// The four texts of a record: the platform is the title, or the URL where the title is empty.
// A URL that is not the platform (and not already a line of the note), then the extra lines,
// follow the note's own text, each on a line of its own.
PortableEntry ToPortableEntry(ForeignRecord record);

}  // namespace varnelle
