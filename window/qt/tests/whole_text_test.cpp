// Every box shows the widest text it can hold whole: every code of the band
// in the output boxes, an eight-digit entry or a channel in full-width
// digits (as a Chinese input method types it) in the entry boxes, each in
// the font the box takes for it. Looked at from outside: the box is
// rendered, and the columns its text inks must lie inside the frame with
// background on either side, and be as wide as the same text drawn freely
// in the box's font (nothing scrolled or cut off). And a typed entry is as
// readable as a code: as dark and as tall. Run under each locale and dpi
// the test command sets.
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "box_texts.hpp"
#include "ink_columns.hpp"
#include "zelvo/qt/calculator_window.hpp"
#include "zelvo/window/form.hpp"

namespace {

using zelvo::window::testing::Columns;
using zelvo::window::testing::differing_columns;

namespace form = zelvo::window;

QString qt_text(std::u16string_view text) { return QStringView(text).toString(); }
QString qt_name(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// The texts the box may have to show, by the whole texts of the box each
// holds a choice of: the box draws each group in one font.
std::map<std::vector<bool>, QStringList> texts_by_font(const form::Control& box) {
  std::map<std::vector<bool>, QStringList> groups;
  for (const std::u16string& text : form::testing::texts_a_box_may_show(box)) {
    std::vector<bool> held;
    for (const form::WholeText& whole : box.whole_texts) held.push_back(form::holds_a_choice(whole, text));
    groups[held].append(qt_text(text));
  }
  return groups;
}

// The widest of texts in font.
QString widest_of(const QStringList& texts, const QFont& font) {
  const QFontMetrics metrics(font);
  QString widest;
  for (const QString& text : texts) {
    if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
  }
  return widest;
}

QImage rendering(QLineEdit& box, const QString& text) {
  box.setText(text);
  return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The text's inked width when drawn freely in font, at the box's pixel ratio.
int free_ink_width(const QString& text, const QFont& font, qreal ratio) {
  const QFontMetrics metrics(font);
  QImage canvas(QSize(metrics.horizontalAdvance(text) + 40, metrics.height() + 20) * ratio, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::white);
  const QImage blank = canvas.copy();
  {
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 10 + metrics.ascent()), text);
  }
  return differing_columns(canvas, blank, 0, canvas.height()).width();
}

// What a box's text inks: the grey of its darkest pixel (0 black, 255
// white) and how many rows it takes, found against the box emptied. The
// box is shown again as it was.
struct Ink {
  int darkest = 255;
  int rows = 0;
};
Ink ink_of(QLineEdit& box) {
  const QString text = box.text();
  const QImage shown = rendering(box, text);
  const QImage empty = rendering(box, QString());
  box.setText(text);
  Ink ink;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == empty.pixel(x, y)) continue;
      ink.darkest = std::min(ink.darkest, qGray(shown.pixel(x, y)));
      if (top < 0) top = y;
      bottom = y;
    }
  }
  ink.rows = top < 0 ? 0 : bottom - top + 1;
  return ink;
}

// How much paler than a code's the darkest pixel of an entry may be: the
// difference antialiasing makes between two texts in one font.
constexpr int darkness_slack = 24;

}  // namespace

class WholeTextTest : public QObject {
  Q_OBJECT

 private slots:
  void every_box_shows_the_widest_of_its_texts_whole_data();
  void every_box_shows_the_widest_of_its_texts_whole();
  void a_typed_entry_is_as_readable_as_a_code();
};

void WholeTextTest::every_box_shows_the_widest_of_its_texts_whole_data() {
  QTest::addColumn<QString>("name");
  for (const form::Control& c : form::calculator_form().controls) {
    if (c.kind == form::ControlKind::text_box) QTest::newRow(c.name.data()) << qt_name(c.name);
  }
}

void WholeTextTest::every_box_shows_the_widest_of_its_texts_whole() {
  QFETCH(QString, name);
  zelvo::qt::CalculatorWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* box = window.findChild<QLineEdit*>(name);
  QVERIFY(box);
  const form::Control* described = form::find_control(form::calculator_form(), name.toStdString());
  QVERIFY(described);

  const qreal ratio = box->devicePixelRatioF();
  const QImage empty = rendering(*box, QString());
  // The frame: what an empty box draws in its middle row, from either side.
  const int middle = empty.height() / 2;
  const QRgb background = empty.pixel(empty.width() / 2, middle);
  int inner_left = 0;
  while (inner_left < empty.width() && empty.pixel(inner_left, middle) != background) ++inner_left;
  int inner_right = empty.width() - 1;
  while (inner_right > 0 && empty.pixel(inner_right, middle) != background) --inner_right;
  QVERIFY2(inner_left < inner_right, "no inside found");
  // Rows inside the frame only: its top and bottom edges never change.
  const int frame_rows = inner_left + 1;

  for (const auto& [held, texts] : texts_by_font(*described)) {
    // The font the box takes for this group, then the group's widest in it.
    box->setText(texts.front());
    const QString text = widest_of(texts, box->font());
    const QImage shown = rendering(*box, text);
    QCOMPARE(box->text(), text);
    const Columns ink = differing_columns(shown, empty, frame_rows, shown.height() - frame_rows);
    const QString where = QStringLiteral("%1 \"%2\" in %3 (%4 px at ratio %5): ink %6..%7, inside %8..%9")
                              .arg(name, text, box->font().family())
                              .arg(QFontInfo(box->font()).pixelSize())
                              .arg(ratio)
                              .arg(ink.first)
                              .arg(ink.last)
                              .arg(inner_left)
                              .arg(inner_right);
    QVERIFY2(ink.first > inner_left, qPrintable(where));
    QVERIFY2(ink.last < inner_right, qPrintable(where));
    const int whole = free_ink_width(text, box->font(), ratio);
    QVERIFY2(std::abs(ink.width() - whole) <= 1,
             qPrintable(where + QStringLiteral("; drawn freely %1 px wide").arg(whole)));
  }
}

// A typed entry of ASCII digits is drawn as a code is: its darkest pixel as
// dark, its digits as tall, as the same digits in the code box beside it.
void WholeTextTest::a_typed_entry_is_as_readable_as_a_code() {
  zelvo::qt::CalculatorWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* entry = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  auto* code = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
  QVERIFY(entry && code);
  // Typed as a user types it, into a box emptied first.
  entry->setFocus();
  entry->selectAll();
  QTest::keyClick(entry, Qt::Key_Delete);
  QTest::keyClicks(entry, QStringLiteral("430000"));
  QTest::keyClick(entry, Qt::Key_Return);
  QCOMPARE(code->text(), QStringLiteral("FFC54301"));
  // Away from either box, so that neither shows a caret.
  window.findChild<QWidget*>(QStringLiteral("Command1"))->setFocus();

  const Ink typed = ink_of(*entry);
  const Ink coded = ink_of(*code);
  const QString seen = QStringLiteral("entry: darkest %1, %2 rows in %3 px; code: darkest %4, %5 rows in %6 px")
                           .arg(typed.darkest)
                           .arg(typed.rows)
                           .arg(QFontInfo(entry->font()).pixelSize())
                           .arg(coded.darkest)
                           .arg(coded.rows)
                           .arg(QFontInfo(code->font()).pixelSize());
  QVERIFY2(typed.darkest <= coded.darkest + darkness_slack, qPrintable(seen));
  QVERIFY2(typed.rows >= coded.rows, qPrintable(seen));
}

QTEST_MAIN(WholeTextTest)
#include "whole_text_test.moc"
