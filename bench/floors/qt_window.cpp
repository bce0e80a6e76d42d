// The toolkit's floor: one empty Qt Widgets window of the calculator's size.
// With --latin-label or --label it also shows one line of Latin or Chinese
// text, which tells how much of a window's cost is the font machinery and how
// much the CJK font.
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QString text;
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) text = QStringLiteral("频率代码计算器");
  if (argc > 1 && std::strcmp(argv[1], "--latin-label") == 0) text = QStringLiteral("Frequency code");
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(312, 143);
  if (!text.isEmpty()) (new QLabel(text, &window))->move(8, 8);
  window.show();
  return QApplication::exec();
}
