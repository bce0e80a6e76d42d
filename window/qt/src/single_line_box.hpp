#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace zelvo::qt {

// A QLineEdit whose every paste (the paste keys, the context menu's Paste,
// the middle button's selection) keeps only the pasted text's first line,
// by the form's rule, as a one-line box on other desktops does; QLineEdit
// itself would join the lines into one entry. Nothing else differs.
class SingleLineBox final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void paste_first_line(QClipboard::Mode mode);
};

}  // namespace zelvo::qt
