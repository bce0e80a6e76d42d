// Loads Qt's own translations for the system locale; nothing of the
// window's own texts.
#include "zelvo/qt/qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace zelvo::qt {

void install_qt_translations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace zelvo::qt
