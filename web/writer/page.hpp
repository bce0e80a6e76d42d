#pragma once

#include <string>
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
  std::string module_data;  // the module in base64; empty: the page fetches module_href
  std::string module_href;
  std::string manifest_href;        // empty: none
  std::string service_worker_href;  // empty: none
};

std::string page_html(const window::Form& form, const PageParts& parts);

// A JSON string of the text (UTF-8, or UTF-16 put into UTF-8), quotes
// included; "<" is escaped, so that the text can stand in a script element.
std::string json_text(std::string_view text);
std::string json_text(std::u16string_view text);

}  // namespace zelvo::web
