// Qt's own texts follow the desktop's language: a box's context menu reads
// in Chinese under zh_CN and in English elsewhere, while the window's own
// texts stay the form's. Run under each locale the test command sets.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "zelvo/qt/calculator_window.hpp"
#include "zelvo/qt/qt_translations.hpp"
#include "zelvo/window/form.hpp"

namespace {

namespace form = zelvo::window;

// A menu entry as the user reads it: no access-key marks, no shortcut.
QString as_read(QString text) {
  text = text.section(QLatin1Char('\t'), 0, 0);
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.remove(QLatin1Char('&'));
  return text;
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { zelvo::qt::install_qt_translations(*QCoreApplication::instance()); }
  void context_menu_follows_the_locale();
  void the_forms_texts_stay_as_they_are();
};

void QtTranslationsTest::context_menu_follows_the_locale() {
  zelvo::qt::CalculatorWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  QVERIFY(box);
  box->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("43\n0025"));
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(box, &request);
  QMenu* menu = nullptr;
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  QStringList entries;
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    entries << as_read(action->text());
    if (entries.size() == 5) paste = action;
  }

  const bool chinese = QLocale::system().language() == QLocale::Chinese;
  const QStringList expected = chinese ? QStringList{"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"}
                                       : QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
  QCOMPARE(entries, expected);

  // Its Paste, in whichever language, still keeps one line.
  QVERIFY(paste);
  box->selectAll();
  paste->trigger();
  menu->close();
  QCOMPARE(box->text(), QStringLiteral("43"));
}

void QtTranslationsTest::the_forms_texts_stay_as_they_are() {
  zelvo::qt::CalculatorWindow window;
  const form::Form& f = form::calculator_form();
  QCOMPARE(window.windowTitle(), QStringView(f.caption).toString());
  for (const form::Control& c : f.controls) {
    const QString name = QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
    const QString text = QStringView(c.text).toString();
    if (auto* label = window.findChild<QLabel*>(name)) QCOMPARE(label->text(), text);
    if (auto* button = window.findChild<QPushButton*>(name)) QCOMPARE(button->text(), text);
    if (auto* box = window.findChild<QLineEdit*>(name)) QCOMPARE(box->text(), text);
  }
}

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
