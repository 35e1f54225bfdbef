#pragma once

#include <QString>

#include "interchange/interchange.h"

namespace varnelle {

// The note line an import gives a URL that is not the platform: "网址：https://…".
QString WebAddressLine(const QString& url);

// The web address of an entry for formats that have a field for it: the first "网址：" line of
// its note (left in the note too), or the platform itself when it is an http(s) address. Empty
// when it has neither, or no platform: an import of the file must give the same four texts back.
QString WebAddressOf(const PortableEntry& entry);

}  // namespace varnelle
