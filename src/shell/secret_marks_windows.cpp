#include <QMimeData>

#include "shell/secret_clipboard.h"

namespace varnelle {

// The formats Windows' clipboard history, cloud clipboard and clipboard monitors look for: the
// first one's presence is enough, the other two hold a DWORD 0. Qt's Windows clipboard registers
// a MIME type it does not know as a clipboard format of exactly that name, so the bare names are
// used: wrapped as "application/x-qt-windows-mime;value=…", which Qt understands only when
// reading, they were registered under the whole wrapped name, and Windows saw no mark at all.
void AddSecretMarks(QMimeData& data) {
  const QByteArray zero(4, '\0');
  data.setData(QStringLiteral("ExcludeClipboardContentFromMonitorProcessing"), zero);
  data.setData(QStringLiteral("CanIncludeInClipboardHistory"), zero);
  data.setData(QStringLiteral("CanUploadToCloudClipboard"), zero);
}

}  // namespace varnelle
