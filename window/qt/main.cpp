#include <QApplication>

#include "zelvo/qt/calculator_window.hpp"

// Only wiring: the window is the program, and closing it ends the program.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELVO_APP_ID));
  zelvo::qt::CalculatorWindow window;
  window.show();
  return QApplication::exec();
}
