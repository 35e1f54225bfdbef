#include <QMimeData>

#include "shell/secret_clipboard.h"

namespace varnelle {

namespace {

// A registered clipboard format by name, as Qt's Windows clipboard names them.
QString WindowsFormat(const char* name) {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

}  // namespace

// The formats Windows' clipboard history, cloud clipboard and clipboard monitors look for: the
// first one's presence is enough, the other two hold a DWORD 0.
void AddSecretMarks(QMimeData& data) {
  const QByteArray zero(4, '\0');
  data.setData(WindowsFormat("ExcludeClipboardContentFromMonitorProcessing"), zero);
  data.setData(WindowsFormat("CanIncludeInClipboardHistory"), zero);
  data.setData(WindowsFormat("CanUploadToCloudClipboard"), zero);
}

}  // namespace varnelle
