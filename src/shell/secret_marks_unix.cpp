#include <QMimeData>

#include "shell/secret_clipboard.h"

namespace varnelle {

// KDE's and most X11 and Wayland clipboard managers skip a copy that carries this hint.
void AddSecretMarks(QMimeData& data) {
  data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}

}  // namespace varnelle
