#pragma once

#include <QWidget>

class QEvent;
class QLineEdit;
class QObject;
class QPushButton;

namespace zelvo::qt {

// The calculator window on Qt Widgets, built from zelvo::window's form
// description. Every control carries the description's name as its
// objectName, so callers reach it with findChild:
//   window.findChild<QLineEdit*>("Text1") ... ("Text4"),
//   window.findChild<QPushButton*>("Command1").
// A click on Command1 (mouse, Space, or Enter in any control) fills Text3 and
// Text4 from Text1 and Text2.
class CalculatorWindow final : public QWidget {
 public:
  CalculatorWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void click();

  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QPushButton* default_button_ = nullptr;  // pressed by Enter
};

}  // namespace zelvo::qt
