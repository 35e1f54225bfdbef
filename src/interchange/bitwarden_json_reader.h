#pragma once

#include <QByteArray>

#include "interchange/interchange.h"

namespace varnelle {

// Bitwarden's unencrypted JSON export ({"encrypted": false, "folders": […], "items": […]}):
// logins and secure notes become entries, read as its CSV export reads them (the folder, further
// URIs, the TOTP and custom fields into the note); cards and identities are not logins and are
// counted in `file.not_entries`. An encrypted export is kEncryptedExport. All or nothing.
bool ReadBitwardenJson(const QByteArray& bytes, ForeignFile& file, ImportError& error);

}  // namespace varnelle
