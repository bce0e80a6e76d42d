// The toolkit's floor: one empty Qt Widgets window of the calculator's size.
// With --label it also shows one line of Chinese text, which tells how much
// of a window's cost is loading a CJK font.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(312, 143);
  if (label) (new QLabel(QStringLiteral("频率代码计算器"), &window))->move(8, 8);
  window.show();
  return QApplication::exec();
}
