// The toolkit's floor: one empty Qt Widgets window of the calculator's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(312, 143);
  window.show();
  return QApplication::exec();
}
