// Pastes into a box by the form's one-line rule; every other key, click and
// menu entry is QLineEdit's own.
#include "single_line_box.hpp"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QString>

#include <string_view>

#include "qt_text.hpp"
#include "zelvo/window/form.hpp"

namespace zelvo::qt {

void SingleLineBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste && !isReadOnly()) {
    paste_first_line(QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SingleLineBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    paste_first_line(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

namespace {

// The standard menu's Paste: named so by newer Qt, and captioned with the
// very text Qt gives it (translated or not) by every Qt.
bool is_paste(const QAction& action) {
  return action.objectName() == u"edit-paste" || action.text().startsWith(QLineEdit::tr("&Paste"));
}

}  // namespace

void SingleLineBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (!is_paste(*action)) continue;
    disconnect(action, &QAction::triggered, this, nullptr);
    connect(action, &QAction::triggered, this, [this] { paste_first_line(QClipboard::Clipboard); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void SingleLineBox::paste_first_line(QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  const std::u16string_view line = window::first_line(view_of(pasted));
  if (!line.empty()) insert(qt_text(line));
}

}  // namespace zelvo::qt
