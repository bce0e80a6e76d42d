// Renders the form description with Qt Widgets and wires Qt's events to the
// click behaviour. The form decides which controls exist, their order, the
// focus, the default button and how far a label grows; nothing here decides
// any of that, and nothing here calculates.
#include "zelvo/qt/calculator_window.hpp"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "button_focus_style.hpp"
#include "qt_text.hpp"
#include "single_line_box.hpp"
#include "window_accessible.hpp"
#include "zelvo/window/click.hpp"
#include "zelvo/window/form.hpp"
#include "zelvo_xpm.hpp"

namespace zelvo::qt {
namespace {

using window::Control;
using window::ControlKind;

// The description's geometry is in twips; Qt works in device-independent
// pixels (96 per inch) and scales for high-dpi screens itself.
constexpr int dip_per_inch = 96;

int dip(int twips) { return window::to_pixels(twips, dip_per_inch); }

QRect dip_rect(const Control& c) { return {dip(c.left), dip(c.top), dip(c.width), dip(c.height)}; }

QString qt_name(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

QColor colour_of(std::uint32_t colour) {
  const window::Rgb rgb = window::rgb_of(colour);
  return {rgb.red, rgb.green, rgb.blue};
}

// QLineEdit keeps this much room between its contents rect (inside the
// frame, less the text margins) and the text, on each side.
constexpr int line_edit_inner_margin = 2;

// How far the text may reach into that room: one pixel of the box's
// background stays on either side of the text.
constexpr int text_margin = 1 - line_edit_inner_margin;

// The width a text may take in box and still be shown whole, unscrolled:
// QLineEdit scrolls once the text and the one-pixel cursor after it
// outgrow the line.
int text_room(const QLineEdit& box) {
  QStyleOptionFrame frame;
  frame.initFrom(&box);
  frame.rect = box.rect();
  frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
  const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box);
  const QMargins margins = box.textMargins();
  return contents.width() - margins.left() - margins.right() - 2 * line_edit_inner_margin - 1;
}

// The box's text margins as small as keeps the text off the frame, and
// its font, whenever its text changes, the desktop's at the size the form
// gives that text: smaller only where the desktop's is too wide for the
// whole texts the text may be a filling of.
void fit_whole_texts(QLineEdit& box, std::span<const window::WholeText> whole_texts) {
  box.setTextMargins(text_margin, 0, text_margin, 0);
  if (whole_texts.empty()) return;
  const QFont desktop = box.font();
  // The desktop's size is measured in the desktop's font itself: the same
  // face set by pixel size would be loaded again as a font of its own.
  const int desktop_size = QFontInfo(desktop).pixelSize();
  const int room = text_room(box);
  const auto fit = [&box, whole_texts, desktop, desktop_size, room](const QString& text) {
    int measured_size = desktop_size;
    QFontMetrics metrics(desktop);
    const int size =
        window::text_font_size(whole_texts, view_of(text), desktop_size, room, [&](std::u16string_view shown, int s) {
          if (s != measured_size) {
            QFont smaller = desktop;
            smaller.setPixelSize(s);
            metrics = QFontMetrics(smaller);
            measured_size = s;
          }
          // A single character by its advance alone: a string would be
          // shaped first, for every choice at every size tried.
          if (shown.size() == 1) return metrics.horizontalAdvance(QChar(shown.front()));
          return metrics.horizontalAdvance(qt_text(shown));
        });
    // At the desktop's size, the desktop's font itself, inherited again.
    if (size == desktop_size) {
      if (box.testAttribute(Qt::WA_SetFont)) box.setFont(QFont());
      return;
    }
    QFont smaller = desktop;
    smaller.setPixelSize(size);
    if (box.font() != smaller) box.setFont(smaller);
  };
  fit(box.text());
  QObject::connect(&box, &QLineEdit::textChanged, &box, fit);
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
      auto* box = new SingleLineBox(parent);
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
      auto* style = new ButtonFocusStyle;
      style->setParent(button);
      button->setStyle(style);
      widget = button;
      break;
    }
  }
  widget->setObjectName(qt_name(c.name));
  widget->setGeometry(dip_rect(c));
  if (window::grows_to_text(c.kind)) {
    widget->resize(
        window::fitted_width(c.kind, widget->x(), widget->width(), widget->sizeHint().width(), parent->width()),
        widget->height());
  }
  // Its text room is known once the box has its size.
  if (auto* box = qobject_cast<QLineEdit*>(widget)) fit_whole_texts(*box, c.whole_texts);
  if (!c.accessible_name.empty()) widget->setAccessibleName(qt_text(c.accessible_name));
  if (c.text_colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour_of(*c.text_colour));
    widget->setPalette(palette);
  }
  return widget;
}

bool is_enter(const QKeyEvent& key) {
  constexpr auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & chords);
}

// The icon is compiled in as XPM pictures, which Qt reads by itself: no
// image file to find, and no PNG decoder paged in at start-up. Each size is
// the project's own, so no title bar or task bar scales the 32 px one.
QIcon window_icon() {
  QIcon icon;
  for (const char* const* picture : zelvo_window_xpms) icon.addPixmap(QPixmap(picture));
  return icon;
}

}  // namespace

CalculatorWindow::CalculatorWindow() {
  const window::Form& form = window::calculator_form();
  setObjectName(qt_name(form.name));
  // A plain window rather than a dialog: a dialog closes on Escape, which
  // would end the program. Close box only, listed in the taskbar.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(qt_text(form.caption));
  setWindowIcon(window_icon());
  install_window_accessible();
  setFixedSize(dip(form.client_width), dip(form.client_height));

  for (const Control* c : window::creation_order(form)) make_control(*c, this);

  const auto child = [this](std::string_view name) {
    return findChild<QWidget*>(qt_name(name), Qt::FindDirectChildrenOnly);
  };
  for (std::size_t i = 0; i < form.click.entries.size(); ++i) {
    entries_[i] = qobject_cast<QLineEdit*>(child(form.click.entries[i].entry));
    outputs_[i] = qobject_cast<QLineEdit*>(child(form.click.entries[i].output));
  }
  connect(qobject_cast<QPushButton*>(child(form.click.button)), &QPushButton::clicked, this, &CalculatorWindow::click);
  if (const Control* d = window::default_button(form)) {
    default_button_ = qobject_cast<QPushButton*>(child(d->name));
  }

  // Tab visits the controls in the form's tab order and wraps round.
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
  if (const Control* first = window::initial_focus(form)) child(first->name)->setFocus();

  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (default_button_ != nullptr && event->type() == QEvent::KeyPress && is_enter(*static_cast<QKeyEvent*>(event))) {
    default_button_->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::click() {
  // Both texts are read, in the binding's order, before either output is
  // written.
  std::array<QString, 2> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = entries_[i]->text();
  const window::ClickResult result =
      window::Click(window::calculator_form().click, {view_of(texts[0]), view_of(texts[1])});
  for (std::size_t i = 0; i < result.size(); ++i) outputs_[i]->setText(qt_text(result[i].text));
}

}  // namespace zelvo::qt
