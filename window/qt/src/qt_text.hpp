#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string_view>

// Texts between the form's UTF-16 views and Qt's strings; both hold UTF-16,
// so nothing is converted, only copied or viewed.
namespace zelvo::qt {

inline QString qt_text(std::u16string_view text) { return QStringView(text).toString(); }

// A view of text, valid while text lives unchanged.
inline std::u16string_view view_of(const QString& text) {
  const QStringView v(text);
  return {v.utf16(), static_cast<std::size_t>(v.size())};
}

}  // namespace zelvo::qt
