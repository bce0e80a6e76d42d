#include "zelvo/qt/calculator_window.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string_view>
#include <utility>

#include "focus_ring.hpp"
#include "zelvo/window/form.hpp"

namespace {

using zelvo::qt::CalculatorWindow;
namespace form = zelvo::window;

// What the window shows after a click with both entries at their defaults.
const QString receive_default_code = QStringLiteral("FFC54301");
// Both entries start at 430000 yet give different codes, so outputs swapped between receive and
// transmit cannot pass.
const QString transmit_default_code = QStringLiteral("FF26CC00");

QString qt_text(std::u16string_view text) { return QStringView(text).toString(); }
// Names are UTF-8 bytes, unlike the UTF-16 texts, so they are decoded; the length is passed
// because a view need not end in a null.
QString qt_name(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// Null while no widget of the application has the focus. The helpers below pass the result on
// unchecked, so they need an opened, active window.
QWidget* focused() { return QApplication::focusWidget(); }

// How strongly the focus must change the button's pixels where its ring
// is drawn, at least, as a contrast ratio. Fusion's own focus rectangle,
// a translucent line of the highlight colour, makes 1.7.
constexpr double focus_contrast = 1.5;

// Keys go where a user's keys go: to whichever control has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Sends a press and then a release. The window's event filter sees the press before the focused
  // control does, which is how Enter gets to the default button.
  QTest::keyClick(focused(), key, modifiers);
}

void type(const QString& text) { QTest::keyClicks(focused(), text); }

// Acts as an input method does: a composing text first, then the commit that replaces it. The
// composing text never becomes part of text(), while a selected entry gives way to the new one.
// None of this passes through keyPressEvent.
void commit_from_input_method(const QString& text) {
  QInputMethodEvent composing(QStringLiteral("si"), {});
  QCoreApplication::sendEvent(focused(), &composing);
  QInputMethodEvent done;
  done.setCommitString(text);
  QCoreApplication::sendEvent(focused(), &done);
}

// A window shown and active, with a count of Command1's clicks.
struct Opened {
  // Must stay the first member: the pointers below are looked up in it as they are initialised, in
  // declaration order, and the spy in turn needs command1.
  CalculatorWindow window;
  QLineEdit* text1 = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  QLineEdit* text2 = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
  QLineEdit* text3 = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
  QLineEdit* text4 = window.findChild<QLineEdit*>(QStringLiteral("Text4"));
  QPushButton* command1 = window.findChild<QPushButton*>(QStringLiteral("Command1"));
  QSignalSpy clicks{command1, &QPushButton::clicked};

  bool open() {
    window.show();
    // The pointers are tested before the wait, so a control missing from the form fails at once.
    // Being shown is not enough: without activation no widget has the focus and the keys would
    // have no target.
    return text1 && text2 && text3 && text4 && command1 && clicks.isValid() && QTest::qWaitForWindowActive(&window);
  }
  // Receive entry, transmit entry, receive code, transmit code: the order of every expected list
  // compared with this one.
  QStringList texts() const { return {text1->text(), text2->text(), text3->text(), text4->text()}; }
};

// Moves the focus with Tab, as a user would, until it is on name.
bool tab_to(const QString& name) {
  // Five controls take part in the tab order, so five presses come back to the start and an
  // unknown name ends the loop. From Command1, Text3 takes three. If the focus is already on name
  // no Tab is sent, and so the box's text is not selected afresh.
  for (int i = 0; i < 5 && focused() && focused()->objectName() != name; ++i) press(Qt::Key_Tab);
  return focused() && focused()->objectName() == name;
}

}  // namespace

class CalculatorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opens_as_a_fixed_centred_window();
  void controls_match_the_description();
  void boxes_have_distinct_accessible_names();
  void enter_clicks_once_data();
  void enter_clicks_once();
  void mouse_and_space_click_once();
  void tab_cycles_both_ways();
  void the_button_shows_the_focus();
  void escape_does_nothing();
  void closing_ends_the_event_loop_data();
  void closing_ends_the_event_loop();
  void refused_receive_beside_good_transmit();
  void typed_over_outputs_are_replaced();
  void full_width_input_through_the_input_method();
  void overlong_paste_is_cut();
  void a_paste_keeps_its_first_line_data();
  void a_paste_keeps_its_first_line();
};

void CalculatorWindowTest::opens_as_a_fixed_centred_window() {
  Opened w;
  // QVERIFY returns from the function when it fails, so the checks below never run on a window
  // that did not open.
  QVERIFY(w.open());
  QCOMPARE(w.window.windowTitle(), QStringLiteral("Zelvo频率代码计算器"));
  QCOMPARE(w.window.size(), QSize(312, 143));
  // Equal minimum and maximum sizes are what stop the user resizing the window; the current size
  // alone would not show that.
  QCOMPARE(w.window.minimumSize(), QSize(312, 143));
  QCOMPARE(w.window.maximumSize(), QSize(312, 143));

  // A top-level window in the taskbar (not a dialog, not a tool window) with
  // a close box and neither minimise nor maximise box.
  QVERIFY(!qobject_cast<QDialog*>(&w.window));
  // windowType() leaves out the hint bits, so the type can be compared exactly and the hints
  // tested one by one.
  QCOMPARE(w.window.windowType(), Qt::Window);
  const Qt::WindowFlags flags = w.window.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

  const QRect available = w.window.screen()->availableGeometry();
  const QPoint offset = w.window.geometry().center() - available.center();
  // Halving odd sizes can cost a pixel. In an 800 by 600 area at the origin the window's top is
  // 300 - 71 = 229 and its centre 300, while the area's centre is (0 + 599) / 2 = 299.
  QVERIFY2(offset.manhattanLength() <= 1,
           qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));

  // At each size, the very picture of the project's icon file of that size,
  // see-through corners included.
  for (const auto& [size, file] : {std::pair{32, "zelvo.png"}, std::pair{16, "zelvo-16.png"}, std::pair{48, "zelvo-48.png"}}) {
    // Asked for before the pixmap, since QIcon would otherwise scale a larger picture down to this
    // size.
    QVERIFY(w.window.windowIcon().availableSizes().contains(QSize(size, size)));
    // Images of different formats never compare equal, so both sides are brought to ARGB32, which
    // also keeps the alpha of the corners.
    const QImage icon = w.window.windowIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture =
        QImage(QStringLiteral(ZELVO_ICON_DIR "/") + QLatin1String(file)).convertToFormat(QImage::Format_ARGB32);
    // Tells a picture file that could not be read from one whose pixels differ.
    QVERIFY(!picture.isNull());
    QCOMPARE(icon, picture);
  }
  QCOMPARE(focused(), w.command1);

  // No font on the window, its labels or its button: the desktop's default
  // serves. A box may only take the desktop's face at a smaller size, where
  // the desktop's own size is too wide for the codes (see whole_text_test).
  QVERIFY(!w.window.testAttribute(Qt::WA_SetFont));
  const QFont desktop = w.window.font();
  for (const QWidget* child : w.window.findChildren<QWidget*>()) {
    // Qt sets WA_SetFont when a widget is given a font of its own, not when it inherits one.
    // fit_whole_texts does so only when the size it finds differs from the desktop's.
    if (qobject_cast<const QLineEdit*>(child) && child->testAttribute(Qt::WA_SetFont)) {
      QCOMPARE(child->font().family(), desktop.family());
      QCOMPARE(child->font().weight(), desktop.weight());
      // QFontInfo gives the size really used; QFont::pixelSize() is -1 for a font set in points.
      QVERIFY2(QFontInfo(child->font()).pixelSize() < QFontInfo(desktop).pixelSize(), qPrintable(child->objectName()));
      continue;
    }
    QVERIFY2(!child->testAttribute(Qt::WA_SetFont), qPrintable(child->objectName()));
  }
}

void CalculatorWindowTest::controls_match_the_description() {
  Opened w;
  QVERIFY(w.open());
  // A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel: 720 twips are 48
  // pixels.
  const auto px = [](int twips) { return form::to_pixels(twips, 96); };
  const form::Form& f = form::calculator_form();
  // findChildren searches the whole tree, so an extra widget nested inside a control also breaks
  // the count.
  QCOMPARE(w.window.findChildren<QWidget*>().size(), static_cast<qsizetype>(f.controls.size()));
  for (const form::Control& c : f.controls) {
    const QString name = qt_name(c.name);
    auto* widget = w.window.findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // Worked out with the same function the window uses, so a mistake in to_pixels would cancel
    // out here; the literal rectangles after the loops are there to catch it.
    const QRect described(px(c.left), px(c.top), px(c.width), px(c.height));
    QCOMPARE(widget->isVisible(), true);
    switch (c.kind) {
      case form::ControlKind::label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), qt_text(c.text));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // A label may only grow to the right, and only to show its whole text.
        QCOMPARE(label->pos(), described.topLeft());
        QCOMPARE(label->height(), described.height());
        const int text_width = label->sizeHint().width();
        // QRect::right() is left + width - 1, so in a window 312 wide the last column is 311.
        const bool at_edge = label->geometry().right() == w.window.width() - 1;
        // Say a label is described as 60 wide and its text needs 75: it must be 75 wide, or, if
        // the window's edge comes first at 70, exactly up to that edge. A text needing 50 leaves
        // it at 60.
        QVERIFY2(label->width() == std::max(described.width(), text_width) ||
                     (label->width() > described.width() && at_edge),
                 qPrintable(name));
        break;
      }
      case form::ControlKind::text_box: {
        auto* box = qobject_cast<QLineEdit*>(widget);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->geometry(), described);
        QCOMPARE(box->text(), qt_text(c.text));
        QVERIFY(!box->isReadOnly());
        // Written out rather than taken from text_box_max_length, so that a change to the constant
        // is noticed.
        QCOMPARE(box->maxLength(), 32767);
        break;
      }
      case form::ControlKind::push_button: {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->geometry(), described);
        QCOMPARE(button->text(), qt_text(c.text));
        // An & in the caption would turn the next letter into an Alt shortcut; an empty sequence
        // means there is none.
        QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
        break;
      }
    }
  }
  // Whatever the labels grew to, every control is whole inside the window
  // and none covers another.
  const QList<QWidget*> controls = w.window.findChildren<QWidget*>();
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QWidget* a = controls[i];
    QVERIFY2(w.window.rect().contains(a->geometry()), qPrintable(a->objectName()));
    // Starting at i + 1 takes each pair once. Controls that only touch, one ending at column 47
    // and the next starting at 48, share no pixel and do not intersect.
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget* b = controls[j];
      QVERIFY2(!a->geometry().intersects(b->geometry()),
               qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
    }
  }
  // Two fixed points of the layout, in pixels at 96 dpi.
  QCOMPARE(w.text1->geometry(), QRect(48, 32, 65, 18));
  QCOMPARE(w.command1->geometry(), QRect(168, 96, 73, 25));

  // The credit lines in pure blue; the other labels keep the desktop's colour.
  const QColor usual = w.window.palette().color(QPalette::WindowText);
  // Labels inherit the window's palette unless make_control gives them a colour, so the window's
  // own text colour is the yardstick for the rest.
  for (const QLabel* label : w.window.findChildren<QLabel*>()) {
    const bool blue = label->objectName() == u"Label5" || label->objectName() == u"Label8";
    QCOMPARE(label->palette().color(QPalette::WindowText), blue ? QColor(0, 0, 255) : usual);
  }
}

void CalculatorWindowTest::boxes_have_distinct_accessible_names() {
  Opened w;
  QVERIFY(w.open());
  // What a screen reader is told, through Qt's accessibility layer.
  const auto spoken = [](QWidget* box) {
    // The interface belongs to Qt's accessibility cache and is not deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    // A box without an interface counts as unnamed: the empty string then fails the prefix checks
    // below.
    return a ? a->text(QAccessible::Name) : QString();
  };
  const QStringList names{spoken(w.text1), spoken(w.text2), spoken(w.text3), spoken(w.text4)};
  QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 4);
  QVERIFY(names[0].startsWith(u"接收频率"));
  QVERIFY(names[2].startsWith(u"接收频率"));
  QVERIFY(names[1].startsWith(u"发射频率"));
  QVERIFY(names[3].startsWith(u"发射频率"));
  // 430000 is the default text of both entries. A name says what a box is for; the contents can
  // change and must not be part of it.
  for (const QString& name : names) QVERIFY(!name.contains(QStringLiteral("430000")));
}

void CalculatorWindowTest::enter_clicks_once_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  for (const char* control : {"Command1", "Text1", "Text2", "Text3", "Text4"}) {
    const QString name = QString::fromLatin1(control);
    QTest::addRow("%s Return", control) << name << Qt::Key_Return << Qt::KeyboardModifiers{};
    // The keypad's Enter is a key of its own and carries KeypadModifier. is_enter turns away only
    // Ctrl, Alt and Meta, so this modifier must not stop the click.
    QTest::addRow("%s keypad Enter", control) << name << Qt::Key_Enter << Qt::KeyboardModifiers{Qt::KeypadModifier};
  }
}

void CalculatorWindowTest::enter_clicks_once() {
  QFETCH(QString, control);
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  Opened w;
  QVERIFY(w.open());
  QVERIFY(tab_to(control));
  press(key, modifiers);
  // Lets anything still queued run, so that a late second click would be counted too.
  QCoreApplication::processEvents();
  QCOMPARE(w.clicks.count(), 1);
  QCOMPARE(w.texts(), (QStringList{QStringLiteral("430000"), QStringLiteral("430000"), receive_default_code,
                                   transmit_default_code}));
  // Pressing the default button from a box must leave the focus in that box.
  QCOMPARE(focused()->objectName(), control);
  QVERIFY(w.window.isVisible());
}

void CalculatorWindowTest::mouse_and_space_click_once() {
  Opened w;
  QVERIFY(w.open());
  QTest::mouseClick(w.command1, Qt::LeftButton);
  QCOMPARE(w.clicks.count(), 1);
  QCOMPARE(w.text3->text(), receive_default_code);
  QCOMPARE(w.text4->text(), transmit_default_code);
  QCOMPARE(focused(), w.command1);
  // Space is not taken by the window's filter: the button handles it itself and clicks on the
  // release. The spy's count runs on from the mouse click, hence 2.
  press(Qt::Key_Space);
  QCOMPARE(w.clicks.count(), 2);
}

void CalculatorWindowTest::tab_cycles_both_ways() {
  Opened w;
  QVERIFY(w.open());
  QCOMPARE(focused(), w.command1);
  QStringList forward;
  // Five steps are one full round, so the last must land on Command1, where the focus began.
  for (int i = 0; i < 5; ++i) {
    press(Qt::Key_Tab);
    forward << focused()->objectName();
  }
  QCOMPARE(forward, (QStringList{"Text1", "Text2", "Text3", "Text4", "Command1"}));
  QStringList backward;
  for (int i = 0; i < 5; ++i) {
    // Qt reports Shift+Tab as Key_Backtab with Shift still held.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    backward << focused()->objectName();
  }
  QCOMPARE(backward, (QStringList{"Text4", "Text3", "Text2", "Text1", "Command1"}));
  QCOMPARE(w.clicks.count(), 0);
}

// Where the focus is can be seen on the button: its picture with the focus
// on it differs from its picture with the focus on a box by a ring closed
// on all four sides, at the start (before any key) and after Tab has
// brought the focus back.
void CalculatorWindowTest::the_button_shows_the_focus() {
  Opened w;
  QVERIFY(w.open());
  QCOMPARE(focused(), w.command1);
  const auto picture = [&] { return w.command1->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage at_start = picture();
  QVERIFY(tab_to(QStringLiteral("Text1")));
  const QImage away = picture();
  QVERIFY(tab_to(QStringLiteral("Command1")));
  const QImage back = picture();
  for (const auto& [when, shown] : {std::pair{"at the start", &at_start}, std::pair{"after Tab", &back}}) {
    const form::testing::FocusRing ring = form::testing::focus_ring(*shown, away, focus_contrast);
    const QString seen = QStringLiteral("%1: ring %2,%3..%4,%5 in %6x%7, %8 sides closed, contrast %9")
                             .arg(QLatin1String(when))
                             .arg(ring.left)
                             .arg(ring.top)
                             .arg(ring.right)
                             .arg(ring.bottom)
                             .arg(away.width())
                             .arg(away.height())
                             .arg(ring.closed_sides)
                             .arg(ring.contrast);
    QVERIFY2(ring.closed_sides == 4, qPrintable(seen));
    // Round the label, and not only a pixel or two inside the edge.
    QVERIFY2(ring.right - ring.left >= away.width() / 2 && ring.bottom - ring.top >= away.height() / 2,
             qPrintable(seen));
  }
}

void CalculatorWindowTest::escape_does_nothing() {
  Opened w;
  QVERIFY(w.open());
  const QStringList before = w.texts();
  // Listed in tab order from the initial focus, so each tab_to needs one Tab at most.
  for (const char* control : {"Command1", "Text1", "Text2", "Text3", "Text4"}) {
    QVERIFY(tab_to(QString::fromLatin1(control)));
    press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY2(w.window.isVisible(), control);
  }
  QCOMPARE(w.clicks.count(), 0);
  QCOMPARE(w.texts(), before);
}

void CalculatorWindowTest::closing_ends_the_event_loop_data() {
  QTest::addColumn<bool>("from_window_system");
  QTest::newRow("close box") << true;
  QTest::newRow("close()") << false;
}

void CalculatorWindowTest::closing_ends_the_event_loop() {
  QFETCH(bool, from_window_system);
  Opened w;
  QVERIFY(w.open());
  // Fires only once exec() below is running; a close before that would not show that the loop
  // ends. The window is the timer's context, so the call is dropped if the window is gone.
  QTimer::singleShot(0, &w.window, [&] {
    if (from_window_system) {
      // What the platform delivers when the close box or the window
      // manager asks the window to close.
      QCloseEvent request;
      // Sent to the QWindow, not the widget, so the request takes Qt's own way from the platform
      // window to the CalculatorWindow.
      QCoreApplication::sendEvent(w.window.windowHandle(), &request);
    } else {
      w.window.close();
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If closing did not end the loop the test would hang; after ten seconds this ends it with 99,
  // which fails the comparison with 0.
  connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(10000);
  // Qt quits with 0 when the last window closes, and main relies on this to end the program.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!w.window.isVisible());
  QCOMPARE(w.clicks.count(), 0);
}

void CalculatorWindowTest::refused_receive_beside_good_transmit() {
  Opened w;
  QVERIFY(w.open());
  QVERIFY(tab_to(QStringLiteral("Text1")));  // Tab selects the whole entry
  type(QStringLiteral("399999"));
  press(Qt::Key_Return);
  QCOMPARE(w.clicks.count(), 1);
  // A refused entry puts the placeholder in its own output only: 399999 is refused for receive
  // while 430000 still gets its transmit code.
  QCOMPARE(w.texts(), (QStringList{"399999", "430000", "FF*5**0*", transmit_default_code}));
}

void CalculatorWindowTest::typed_over_outputs_are_replaced() {
  Opened w;
  QVERIFY(w.open());
  QVERIFY(tab_to(QStringLiteral("Text3")));
  type(QStringLiteral("typed"));
  press(Qt::Key_Tab);
  // Tab has selected the whole of Text4; End drops the selection, so the X is added after the
  // placeholder instead of replacing it.
  press(Qt::Key_End);
  type(QStringLiteral("X"));
  QCOMPARE(w.text3->text(), QStringLiteral("typed"));
  QCOMPARE(w.text4->text(), QStringLiteral("FF*6**0*X"));
  // The focus is in an output here, yet the click reads only the entries, so nothing typed into an
  // output affects the codes.
  press(Qt::Key_Return);
  QCOMPARE(w.text3->text(), receive_default_code);
  QCOMPARE(w.text4->text(), transmit_default_code);

  // And again on the next click: both outputs are written every time.
  w.text3->clear();
  // The focus never left Text4, so no Tab is sent and nothing is selected: Backspace takes just
  // the last character, leaving FF26CC0.
  QVERIFY(tab_to(QStringLiteral("Text4")));
  press(Qt::Key_Backspace);
  press(Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(w.clicks.count(), 2);
  QCOMPARE(w.text3->text(), receive_default_code);
  QCOMPARE(w.text4->text(), transmit_default_code);
}

void CalculatorWindowTest::full_width_input_through_the_input_method() {
  Opened w;
  QVERIFY(w.open());
  QVERIFY(tab_to(QStringLiteral("Text1")));
  commit_from_input_method(QStringLiteral("４３００００"));
  press(Qt::Key_Tab);
  commit_from_input_method(QStringLiteral("４００００１"));  // in band, off the 25 kHz step
  QCOMPARE(w.text1->text(), QStringLiteral("４３００００"));
  QCOMPARE(w.text2->text(), QStringLiteral("４００００１"));
  press(Qt::Key_Return);
  QCOMPARE(w.clicks.count(), 1);
  // The receive code is the one for plain 430000, so full-width digits count as digits, while the
  // boxes go on showing them as entered.
  QCOMPARE(w.texts(), (QStringList{"４３００００", "４００００１", receive_default_code, "FF*6**0*"}));
}

void CalculatorWindowTest::overlong_paste_is_cut() {
  Opened w;
  QVERIFY(w.open());
  QVERIFY(tab_to(QStringLiteral("Text2")));
  // Comes in as an input-method commit, not through the clipboard, so it tests the length limit
  // apart from the first-line rule. Of the 100000 characters the first 32767 stay and 67233 are
  // dropped.
  commit_from_input_method(QString(100000, u'4'));
  QCOMPARE(w.text2->text().size(), 32767);
  press(Qt::Key_Return);
  QCOMPARE(w.clicks.count(), 1);
  QCOMPARE(w.text3->text(), receive_default_code);
  QCOMPARE(w.text4->text(), QStringLiteral("FF*6**0*"));
}

void CalculatorWindowTest::a_paste_keeps_its_first_line_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<bool>("from_menu");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QStringList>("shown");  // the four boxes after Enter
  const QString placeholder = QStringLiteral("FF*5**0*");
  // Both ways of pasting end in paste_first_line but reach it by different handlers, so each row
  // is added for both.
  for (const bool from_menu : {false, true}) {
    const char* how = from_menu ? "menu" : "keys";
    // Joined into one entry, these lines could pass for 430025. Only 43 may stay, and it is
    // refused.
    QTest::addRow("%s: 43 LF 0025", how) << "Text1" << from_menu << "43\n0025"
                                         << QStringList{"43", "430000", placeholder, transmit_default_code};
    QTest::addRow("%s: two entries", how) << "Text1" << from_menu << "435000\n430000"
                                          << QStringList{"435000", "430000", "FFC5F300", transmit_default_code};
    QTest::addRow("%s: CRLF, transmit", how)
        << "Text2" << from_menu << "430000\r\n435000\r\n"
        << QStringList{"430000", "430000", receive_default_code, transmit_default_code};
    QTest::addRow("%s: one line", how) << "Text2" << from_menu << "435000"
                                       << QStringList{"430000", "435000", receive_default_code, "FF26FC01"};
    // The first line that holds anything, whichever line end comes first.
    for (const char* pasted : {"\n435000", "\r\n435000", " \n435000"}) {
      // Percent-encoding keeps the line ends visible and the row names distinct: a leading LF
      // reads as %0A435000.
      QTest::addRow("%s: %s", how, QByteArray(pasted).toPercentEncoding().constData())
          << "Text1" << from_menu << pasted << QStringList{"435000", "430000", "FFC5F300", transmit_default_code};
    }
    // A lone CR ends a line as well, so 440000 is dropped.
    QTest::addRow("%s: 435000 CR 440000", how)
        << "Text1" << from_menu << "435000\r440000"
        << QStringList{"435000", "430000", "FFC5F300", transmit_default_code};
    // Only blanks: no entry, and the box keeps its own.
    QTest::addRow("%s: blanks only", how) << "Text2" << from_menu << QStringLiteral(" \t\u3000\r\n ")
                                          << QStringList{"430000", "430000", receive_default_code, transmit_default_code};
  }
}

// Ctrl+V, or Paste from the box's own context menu, over the whole entry
// (Tab selects it), then Enter.
void CalculatorWindowTest::a_paste_keeps_its_first_line() {
  QFETCH(QString, box);
  QFETCH(bool, from_menu);
  QFETCH(QString, pasted);
  QFETCH(QStringList, shown);
  Opened w;
  QVERIFY(w.open());
  QGuiApplication::clipboard()->setText(pasted);
  QVERIFY(tab_to(box));
  if (from_menu) {
    QContextMenuEvent menu_request(QContextMenuEvent::Keyboard, QPoint(5, 5), focused()->mapToGlobal(QPoint(5, 5)));
    // Returns with the menu still open, because the box shows it with popup(); a menu run with
    // exec() would block here.
    QCoreApplication::sendEvent(focused(), &menu_request);
    QMenu* menu = nullptr;
    // Retries while events are processed, looking the popup up afresh each time, until it is there
    // or the wait runs out.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    // What the user picks: the entry captioned Paste, in whatever language.
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
    }
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    // Runs the connected slot directly, so the text is in the box before the menu closes.
    paste->trigger();
    // The menu has WA_DeleteOnClose: neither menu nor paste may be used after this.
    menu->close();
  } else {
    // The window's filter lets this by, as it is not Enter; the box then matches it to the
    // standard Paste sequence.
    press(Qt::Key_V, Qt::ControlModifier);
  }
  // The focus may come back only some time after the popup closes, and the Return below goes to
  // whatever has it.
  QTRY_COMPARE(focused()->objectName(), box);
  press(Qt::Key_Return);
  QCOMPARE(w.clicks.count(), 1);
  QCOMPARE(w.texts(), shown);
}

// Supplies main with a QApplication and runs the slots. The class is defined in a .cpp, so its moc
// output has to be included after it.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
