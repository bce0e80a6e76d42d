#include "zelvo/qt/calculator_window.hpp"

#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringView>
#include <QStyle>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zelvo/window/click.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo::qt {
namespace {

using window::Control;
using window::ControlKind;

// The description's geometry is in twips; Qt works in device-independent
// pixels (96 per inch) and scales for high-dpi screens itself.
constexpr int dip_per_inch = 96;

int dip(int twips) { return window::to_pixels(twips, dip_per_inch); }

QRect dip_rect(const Control& c) {
  return {dip(c.left), dip(c.top), dip(c.width), dip(c.height)};
}

QString qt_text(std::u16string_view text) { return QStringView(text).toString(); }

QString qt_name(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A view of text, valid while text lives unchanged.
std::u16string_view view_of(const QString& text) {
  const QStringView v(text);
  return {v.utf16(), static_cast<std::size_t>(v.size())};
}

// Windows colour values are 0x00BBGGRR.
QColor colour_of(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                static_cast<int>((bgr >> 16) & 0xFFu));
}

QWidget* make_control(const Control& c, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::label: {
      auto* label = new QLabel(qt_text(c.text), parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setTextFormat(Qt::PlainText);
      widget = label;
      break;
    }
    case ControlKind::text_box: {
      auto* box = new QLineEdit(parent);
      box->setMaxLength(window::text_box_max_length);
      box->setText(qt_text(c.text));
      widget = box;
      break;
    }
    case ControlKind::push_button: {
      auto* button = new QPushButton(qt_text(c.text), parent);
      // Enter is handled by the window for every control, so the button
      // must not click itself on Enter as well; it still looks the default.
      button->setAutoDefault(false);
      button->setDefault(c.is_default);
      widget = button;
      break;
    }
  }
  widget->setObjectName(qt_name(c.name));
  widget->setGeometry(dip_rect(c));
  if (!c.accessible_name.empty()) widget->setAccessibleName(qt_text(c.accessible_name));
  if (c.text_colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour_of(*c.text_colour));
    widget->setPalette(palette);
  }
  return widget;
}

// The description's widths were drawn for an 8-point face; the desktop's
// font may be wider, and "kHz" would then show as "kH". A label whose text
// does not fit grows to the right (never past the window's edge) rather than
// clip it; its place and height stay as described.
void widen_to_text(QLabel& label, int client_width) {
  const int needed = label.sizeHint().width();
  if (needed > label.width()) {
    label.resize(std::min(needed, client_width - label.x()), label.height());
  }
}

bool is_enter(const QKeyEvent& key) {
  constexpr auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & chords);
}

}  // namespace

CalculatorWindow::CalculatorWindow() {
  const window::Form& form = window::calculator_form();
  setObjectName(qt_name(form.name));
  // A plain window rather than a dialog: a dialog closes on Escape, which
  // would end the program. Close box only, listed in the taskbar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(qt_text(form.caption));
  setWindowIcon(QIcon(QStringLiteral(":/zelvo/zelvo.png")));
  setFixedSize(dip(form.client_width), dip(form.client_height));

  for (const Control& c : form.controls) {
    QWidget* control = make_control(c, this);
    if (auto* label = qobject_cast<QLabel*>(control)) widen_to_text(*label, width());
  }

  const auto child = [this](std::string_view name) {
    return findChild<QWidget*>(qt_name(name), Qt::FindDirectChildrenOnly);
  };
  text1_ = qobject_cast<QLineEdit*>(child("Text1"));
  text2_ = qobject_cast<QLineEdit*>(child("Text2"));
  text3_ = qobject_cast<QLineEdit*>(child("Text3"));
  text4_ = qobject_cast<QLineEdit*>(child("Text4"));
  auto* command1 = qobject_cast<QPushButton*>(child("Command1"));
  connect(command1, &QPushButton::clicked, this, &CalculatorWindow::click);
  for (const Control& c : form.controls) {
    if (c.is_default) default_button_ = qobject_cast<QPushButton*>(child(c.name));
  }

  // Tab visits the controls in tab-index order and wraps round.
  const std::vector<const Control*> order = window::tab_order(form);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    setTabOrder(child(order[i]->name), child(order[i + 1]->name));
  }
  // Enter from any control presses the default button, once: the key is
  // taken before the control sees it, so neither a line edit passing it on
  // to the window nor the default button clicking itself adds a second
  // press.
  installEventFilter(this);
  for (const Control* c : order) child(c->name)->installEventFilter(this);
  // The window opens with the focus on the control of tab index 0.
  if (!order.empty()) child(order.front()->name)->setFocus();

  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                  screen()->availableGeometry()));
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (default_button_ != nullptr && event->type() == QEvent::KeyPress &&
      is_enter(*static_cast<QKeyEvent*>(event))) {
    default_button_->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::click() {
  const QString receive = text1_->text();
  const QString transmit = text2_->text();
  const window::ClickResult result = window::Click(view_of(receive), view_of(transmit));
  text3_->setText(qt_text(result.text3));
  text4_->setText(qt_text(result.text4));
}

}  // namespace zelvo::qt
