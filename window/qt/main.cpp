#include <QApplication>

#include "zelvo/qt/calculator_window.hpp"
#include "zelvo/qt/qt_translations.hpp"

// Only wiring: the window is the program, and closing it ends the program.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELVO_APP_ID));
  zelvo::qt::install_qt_translations(app);
  zelvo::qt::CalculatorWindow window;
  window.show();
  return QApplication::exec();
}
