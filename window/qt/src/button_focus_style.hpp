#pragma once

#include <QProxyStyle>

namespace zelvo::qt {

// The application's style, with the focus shown on a push button whatever
// the style's own button looks like. Fusion marks a focused button by its
// outline alone, the very outline it gives the default button, so the
// focused default button looked as it does without the focus. Where the
// style draws no focus rectangle of its own on a focused push button, its
// own focus rectangle (PE_FrameFocusRect) is drawn over the label, where
// Qt's common style draws it; a style that draws one is left as it is.
// Either way the button's focus shows before any key has been pressed.
class ButtonFocusStyle final : public QProxyStyle {
 public:
  ButtonFocusStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  mutable bool drew_focus_ = false;  // while a button is drawn: the style drew its focus rectangle
};

}  // namespace zelvo::qt
