#pragma once

#include <QByteArray>
#include <vector>

#include "interchange/interchange.h"

namespace varnelle {

// The entries of an unencrypted KeePass 2 XML file, from the groups under Root at any depth,
// without history and without the recycle bin group that Meta names. All or nothing: on error
// `entries` is left as it was. A file whose root element is not KeePassFile is kUnknownFormat.
// `recycled` counts the entries left out for being in the recycle bin.
bool ReadKeePassXml(const QByteArray& bytes, std::vector<PortableEntry>& entries,
                    std::size_t& recycled, ImportError& error);

}  // namespace varnelle
