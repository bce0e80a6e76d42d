// Every box shows the widest text it can hold whole: every code of the band
// in the output boxes, an eight-digit entry or a channel in full-width
// digits (as a Chinese input method types it) in the entry boxes. Looked at
// from outside: the box is rendered, and the columns its text inks must lie
// inside the frame with background on either side, and be as wide as the
// same text drawn freely in the box's font (nothing scrolled or cut off).
// Run under each locale and dpi the test command sets.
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
#include <string>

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

// The widest, in font, of the texts the box may have to show.
QString widest_for(const form::Control& box, const QFont& font) {
  const QFontMetrics metrics(font);
  QString widest;
  for (const std::u16string& text : form::testing::texts_a_box_may_show(box)) {
    const QString shown = qt_text(text);
    if (metrics.horizontalAdvance(shown) > metrics.horizontalAdvance(widest)) widest = shown;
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

}  // namespace

class WholeTextTest : public QObject {
  Q_OBJECT

 private slots:
  void every_box_shows_the_widest_of_its_texts_whole_data();
  void every_box_shows_the_widest_of_its_texts_whole();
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

  const QString text = widest_for(*described, box->font());
  const qreal ratio = box->devicePixelRatioF();
  const QImage empty = rendering(*box, QString());
  const QImage shown = rendering(*box, text);
  QCOMPARE(box->text(), text);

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

QTEST_MAIN(WholeTextTest)
#include "whole_text_test.moc"
