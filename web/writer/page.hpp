#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

#include "zelvo/window/form.hpp"

// The web page of a form: every control an element named by the control,
// placed and sized from the form's twips so that the whole window fills a
// phone's width, at most twice its size at 96 dpi.
namespace zelvo::web {

struct PageParts {
  std::string style;        // the page's own style sheet
  std::string script;       // its behaviour, the module's loader included
  std::string icon_href;    // the address of the window's icon
  std::string module_data;  // the list module as byte_text; empty: the page fetches module_href
  std::string module_href;
  std::string list_module_href;  // what the page fetches for lists; empty: the module it has
  std::string manifest_href;        // empty: none
  std::string service_worker_href;  // empty: none
  std::string words;                // the words below the window, Chinese to English (page_words)
};

// The title bar's colour, which a phone gives its own bar as well, and the
// window's face.
inline constexpr std::string_view theme_colour = "#000080";
inline constexpr std::string_view face_colour = "#f0f0f0";
// What a search or a share shows of the page.
inline constexpr std::string_view description =
    "Zelvo 频率代码计算器：输入电台的接收频率和发射频率（kHz），得到写入电台的两个 8 位十六进制频率代码。离线可用。";

// The page, and the Content-Security-Policy its meta element states.
struct Page {
  std::string html;
  std::string policy;
};
Page page_html(const window::Form& form, const PageParts& parts);

// The markup below the window (the lists and the codes read back), whose
// texts follow the reader's language.
std::string below_window_markup();

// A JSON string of the text (UTF-8, or UTF-16 put into UTF-8), quotes
// included; "<" is escaped, so that the text can stand in a script element.
std::string json_text(std::string_view text);
std::string json_text(std::u16string_view text);

// The text with every @NAME@ of the pairs put in.
std::string filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values);

}  // namespace zelvo::web
