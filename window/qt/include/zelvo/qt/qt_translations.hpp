#pragma once

class QCoreApplication;

namespace zelvo::qt {

// Makes Qt's own texts (a box's context menu: Undo, Copy, Paste...) follow
// the desktop's language, from the translations installed with Qt for the
// system locale. The window's own texts are the form's and never change.
// Without translations for that locale, Qt's texts stay in English.
void install_qt_translations(QCoreApplication& app);

}  // namespace zelvo::qt
