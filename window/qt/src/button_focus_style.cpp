// A focus rectangle on a focused push button where the application's style
// draws none.
#include "button_focus_style.hpp"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace zelvo::qt {

// A fresh instance of the application's style kind, which the proxy owns;
// where that kind has no factory name, QProxyStyle's own choice.
ButtonFocusStyle::ButtonFocusStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void ButtonFocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_PushButton || !button || !(button->state & State_HasFocus)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // Shown as after a Tab, from the start too: Qt hides the focus of a
  // newly shown window until a key moves it, and the window opens with the
  // focus on the button Enter presses.
  QStyleOptionButton focused = *button;
  focused.state |= State_KeyboardFocusChange;
  drew_focus_ = false;
  QProxyStyle::drawControl(element, &focused, painter, widget);
  if (drew_focus_) return;
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(focused);
  focus.rect = subElementRect(SE_PushButtonFocusRect, &focused, widget);
  drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

void ButtonFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  if (element == PE_FrameFocusRect) drew_focus_ = true;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace zelvo::qt
