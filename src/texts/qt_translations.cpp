/*
 * Loads Qt's Chinese qtbase translation and installs it for the whole application.
 */
#include "texts/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnelle {

bool InstallQtChineseTexts() {
  // Lives as long as the program: an installed translator must not go away.
  static QTranslator qt_texts;
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  // The three places are tried in order and stop at the first load that works: the translations
  // folder beside the executable, then the built-in resource, then Qt's installed path.
  const bool loaded =
      qt_texts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QCoreApplication::applicationDirPath() + QStringLiteral("/translations")) ||
      qt_texts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QStringLiteral(":/qt-translations")) ||
      qt_texts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The translator is installed only after a load succeeds.
  return loaded && QCoreApplication::installTranslator(&qt_texts);
}

}  // namespace varnelle
