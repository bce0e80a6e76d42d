#pragma once

#include <QWidget>

#include <array>

class QEvent;
class QLineEdit;
class QObject;
class QPushButton;

namespace zelvo::qt {

// The calculator window on Qt Widgets, rendered from zelvo::window's form
// description: one widget per control, each with the control's name as its
// objectName (so callers reach it with findChild). What a click reads and
// writes, the default button and the first focus come from the form; this
// class only moves texts between the widgets and the click behaviour and
// turns Qt's events into clicks. It computes nothing itself.
class CalculatorWindow final : public QWidget {
 public:
  CalculatorWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void click();

  std::array<QLineEdit*, 2> entries_{};  // in the click binding's order
  std::array<QLineEdit*, 2> outputs_{};
  QPushButton* default_button_ = nullptr;  // pressed by Enter
};

}  // namespace zelvo::qt
