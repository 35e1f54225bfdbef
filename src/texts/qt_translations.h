#pragma once

namespace varnelle {

// Puts Qt's own texts (the buttons of message boxes, the file dialog) in Chinese, from the
// translations beside the program (a Windows folder made with windeployqt), those built into the
// program (the Windows cross build) or the system's (Debian's qt6-translations-l10n). False when
// none has them; the texts then stay as Qt has them.
bool InstallQtChineseTexts();

}  // namespace varnelle
