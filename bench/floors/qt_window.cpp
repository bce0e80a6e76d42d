// The toolkit's floor: one empty Qt Widgets window of the calculator's size.
// With --latin-label or --label it also shows one line of Latin or Chinese
// text, which tells how much of a window's cost is the font machinery and how
// much the CJK font; with --form-texts one label holds every text the
// calculator's form shows, which tells how much of the rest is its texts.
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstring>

#include "zelvo/window/form.hpp"

namespace {

QString form_texts() {
  QStringList texts;
  for (const zelvo::window::Control& c : zelvo::window::calculator_form().controls) {
    texts << QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
  }
  return texts.join(u' ');
}

}  // namespace

int main(int argc, char** argv) {
  QString text;
  const bool wrap = argc > 1 && std::strcmp(argv[1], "--form-texts") == 0;
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) text = QStringLiteral("频率代码计算器");
  if (argc > 1 && std::strcmp(argv[1], "--latin-label") == 0) text = QStringLiteral("Frequency code");
  QApplication app(argc, argv);
  if (wrap) text = form_texts();
  QWidget window;
  window.setFixedSize(312, 143);
  auto* label = text.isEmpty() ? nullptr : new QLabel(text, &window);
  if (label != nullptr) label->move(8, 8);
  // The form's texts take several lines of the window.
  if (label != nullptr && wrap) {
    label->setWordWrap(true);
    label->setGeometry(8, 8, 296, 127);
  }
  window.show();
  return QApplication::exec();
}
