// The honest floor of the Qt window: the calculator's window written out
// directly, without the form layer. The same controls in the same order,
// texts, places, colours, accessible names, icon, title, window class,
// screen reader role, Qt translations, tab order, Enter handling and box
// fonts as zelvo shows, each set by a literal here instead of read from the
// form and its rules; the click codes through the library as zelvo's does.
// What zelvo takes beyond this is the form layer's own cost.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "zelvo/frequency_code.hpp"
#include "zelvo_xpm.hpp"

namespace {

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, bool blue = false) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(x, y, w, h);
  // Grown to its text where the font is wider than it was drawn for, never
  // past the window's edge.
  if (l->sizeHint().width() > w) l->resize(std::max(w, std::min(l->sizeHint().width(), parent->width() - x)), h);
  if (blue) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(palette);
  }
  return l;
}

// What a box must show whole: pattern with each '*' the widest of choices.
struct Whole {
  QString pattern;
  QString choices;
};

int widest_width(const QFontMetrics& metrics, const Whole& whole) {
  QChar widest = whole.choices[0];
  for (const QChar c : whole.choices) {
    if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) widest = c;
  }
  QString text = whole.pattern;
  text.replace(u'*', widest);
  return metrics.horizontalAdvance(text);
}

// A box with one pixel of its background either side of the text, and the
// desktop's face at the largest size, not below 8 px, that shows each of
// its whole texts.
QLineEdit* box(QWidget* parent, const QString& text, int x, int y, const QString& name,
               std::initializer_list<Whole> wholes) {
  auto* b = new QLineEdit(parent);
  b->setMaxLength(32767);
  b->setText(text);
  b->setGeometry(x, y, 65, 18);
  b->setTextMargins(-1, 0, -1, 0);
  b->setAccessibleName(name);
  QStyleOptionFrame frame;
  frame.initFrom(b);
  frame.rect = b->rect();
  frame.lineWidth = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, b);
  const int room = b->style()->subElementRect(QStyle::SE_LineEditContents, &frame, b).width() + 2 - 4 - 1;
  const QFont desktop = b->font();
  const int desktop_size = QFontInfo(desktop).pixelSize();
  QFont font = desktop;
  QFontMetrics metrics(desktop);
  int size = desktop_size;
  const auto too_wide = [&] {
    for (const Whole& whole : wholes) {
      if (widest_width(metrics, whole) > room) return true;
    }
    return false;
  };
  while (size > 8 && too_wide()) {
    font.setPixelSize(--size);
    metrics = QFontMetrics(font);
  }
  if (size != desktop_size) b->setFont(font);
  return b;
}

class Window : public QWidget {
 public:
  Window() {
    setObjectName(QStringLiteral("Zelvo"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Zelvo频率代码计算器"));
    QIcon icon;  // every size the program gives its window
    for (const char* const* picture : zelvo_window_xpms) icon.addPixmap(QPixmap(picture));
    setWindowIcon(icon);
    setFixedSize(312, 143);

    const Whole digits{QStringLiteral("********"), QStringLiteral("0123456789")};
    const Whole full_width_digits{QStringLiteral("******"), QStringLiteral("０１２３４５６７８９")};
    const QString code_choices = QStringLiteral("0123456789ABCDEF*");
    button_ = new QPushButton(QStringLiteral("确定"), this);
    button_->setAutoDefault(false);
    button_->setDefault(true);
    button_->setGeometry(168, 96, 73, 25);
    rx_ = box(this, QStringLiteral("430000"), 48, 32, QStringLiteral("接收频率（kHz）"), {digits, full_width_digits});
    tx_ = box(this, QStringLiteral("430000"), 176, 32, QStringLiteral("发射频率（kHz）"), {digits, full_width_digits});
    rx_code_ = box(this, QStringLiteral("FF*5**0*"), 48, 64, QStringLiteral("接收频率代码"),
                   {{QStringLiteral("FF*5**0*"), code_choices}});
    tx_code_ = box(this, QStringLiteral("FF*6**0*"), 176, 64, QStringLiteral("发射频率代码"),
                   {{QStringLiteral("FF*6**0*"), code_choices}});
    label(this, QStringLiteral("接收频率"), 56, 8, 49, 17);
    label(this, QStringLiteral("发射频率"), 192, 8, 49, 17);
    label(this, QStringLiteral("Zelvo 工作室"), 40, 88, 89, 17, true);
    label(this, QStringLiteral("kHz"), 120, 32, 17, 17);
    label(this, QStringLiteral("kHz"), 248, 32, 17, 17);
    label(this, QStringLiteral("中国 · 浙江杭州"), 32, 112, 97, 17, true);

    connect(button_, &QPushButton::clicked, this, [this] {
      const std::u16string rx = rx_->text().toStdU16String(), tx = tx_->text().toStdU16String();
      rx_code_->setText(QString::fromStdU16String(zelvo::frequency_code(rx, zelvo::Kind::receive)));
      tx_code_->setText(QString::fromStdU16String(zelvo::frequency_code(tx, zelvo::Kind::transmit)));
    });
    setTabOrder(button_, rx_);
    setTabOrder(rx_, tx_);
    setTabOrder(tx_, rx_code_);
    setTabOrder(rx_code_, tx_code_);
    installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(button_), static_cast<QWidget*>(rx_), static_cast<QWidget*>(tx_),
                       static_cast<QWidget*>(rx_code_), static_cast<QWidget*>(tx_code_)}) {
      w->installEventFilter(this);
    }
    button_->setFocus();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      constexpr auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & chords)) {
        button_->click();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  QPushButton* button_ = nullptr;
  QLineEdit* rx_ = nullptr;
  QLineEdit* tx_ = nullptr;
  QLineEdit* rx_code_ = nullptr;
  QLineEdit* tx_code_ = nullptr;
};

// A screen reader meets the window as a window (an AT-SPI frame), not as
// Qt's client area of a plain widget.
QAccessibleInterface* window_interface(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<Window*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zelvo.Zelvo"));
  QCoreApplication::setApplicationName(QStringLiteral("org.zelvo.Zelvo"));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  QAccessible::installFactory(window_interface);
  Window window;
  window.show();
  return QApplication::exec();
}
