#include "window_accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QWidget>

#include "zelvo/qt/calculator_window.hpp"

namespace zelvo::qt {
namespace {

// Qt gives a top-level QWidget the role of a client area; only its own main
// windows and dialogs are windows. The name stays Qt's: the caption.
QAccessibleInterface* window_interface(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<CalculatorWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

void install_window_accessible() { QAccessible::installFactory(window_interface); }

}  // namespace zelvo::qt
