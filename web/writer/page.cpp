#include "page.hpp"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "policy.hpp"
#include "zelvo/blank.hpp"
#include "zelvo/text/text_encoding.hpp"

namespace zelvo::web {
namespace {

using window::Control;
using window::ControlKind;
using window::Form;
using text::utf8_from_utf16;

// Text and attribute values: nothing in them can end the element or the
// attribute it stands in.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
std::string escaped(std::u16string_view text) { return escaped(utf8_from_utf16(text)); }

// A length in twips, in the page's scaled unit.
std::string twips(int value) { return "calc(" + std::to_string(value) + " * var(--twip))"; }

std::string css_colour(std::uint32_t colour) {
  constexpr std::string_view hex = "0123456789abcdef";
  const window::Rgb rgb = window::rgb_of(colour);
  std::string out = "#";
  for (const int part : {rgb.red, rgb.green, rgb.blue}) {
    out += hex[static_cast<std::size_t>(part >> 4)];
    out += hex[static_cast<std::size_t>(part & 15)];
  }
  return out;
}

// Where a control stands in one arrangement of the form.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

std::string control_rule(const Control& c, const Place& at, int client_width) {
  std::string rule =
      "#" + std::string(c.name) + "{left:" + twips(at.left) + ";top:" + twips(at.top) + ";height:" + twips(at.height);
  // The form's widening rule, left to the browser that measures the text:
  // the narrowest a control may be is what it is given for no text, the
  // widest what it is given for endless text (the same for a control that
  // does not grow).
  const int narrowest = window::fitted_width(c.kind, at.left, at.width, 0, client_width);
  const int widest = window::fitted_width(c.kind, at.left, at.width, INT_MAX, client_width);
  rule += ";min-width:" + twips(narrowest) + ";max-width:" + twips(widest);
  return rule + "}\n";
}

// The control rules of the window, then those of the portrait arrangement
// for the screens it is for.
std::string control_rules(const Form& form, std::string_view portrait_media) {
  std::string rules;
  for (const Control& c : form.controls) {
    rules += control_rule(c, {c.left, c.top, c.width, c.height}, form.client_width);
    if (c.text_colour) rules += "#" + std::string(c.name) + "{color:" + css_colour(*c.text_colour) + "}\n";
  }
  const window::Arrangement& portrait = form.portrait;
  rules += "@media " + std::string(portrait_media) + "{\n:root{--client-width:" +
           std::to_string(portrait.client_width) + ";--client-height:" + std::to_string(portrait.client_height) + "}\n";
  for (const Control& c : form.controls) {
    const window::Placement* p = window::find_placement(portrait, c.name);
    if (p) rules += control_rule(c, {p->left, p->top, p->width, p->height}, portrait.client_width);
  }
  return rules + "}\n";
}

// The screens that take the portrait arrangement: narrower than the window
// needs for a finger, and held upright or touched (a phone on its side,
// where the window would leave its boxes too low to tap).
std::string portrait_media(const Form& form) {
  const std::string narrow = "(max-width: " + std::to_string(window::finger_width_pixels(form) - 1) + ".98px)";
  return "(orientation: portrait) and " + narrow + ", (pointer: coarse) and " + narrow;
}

// What a box holds: a frequency the click reads, a code it writes, or
// neither.
enum class BoxRole { other, entry, code };

// The controls stand in tab order, so the document's order is the tab order.
std::string control_element(const Control& c, BoxRole role) {
  const std::string id = escaped(std::string_view(c.name));
  const std::string text = escaped(c.text);
  const std::string name =
      c.accessible_name.empty() ? std::string() : " aria-label=\"" + escaped(c.accessible_name) + "\"";
  // Any text may be typed; a phone is asked for its number keys for a
  // frequency, and keeps its keyboard closed for a code, which a tap selects
  // whole to be copied.
  std::string keyboard;
  if (role == BoxRole::entry) keyboard = " inputmode=\"decimal\"";
  if (role == BoxRole::code) keyboard = " inputmode=\"none\"";
  switch (c.kind) {
    case ControlKind::label:
      return "<span id=\"" + id + "\" class=\"label\">" + text + "</span>\n";
    case ControlKind::text_box:
      return "<input id=\"" + id + "\" class=\"box\" type=\"text\" value=\"" + text + "\"" + name +
             " maxlength=\"" + std::to_string(window::text_box_max_length) + "\"" + keyboard +
             " enterkeyhint=\"go\" autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"off\""
             " spellcheck=\"false\">\n";
    case ControlKind::push_button:
      return "<button id=\"" + id + "\" class=\"button\" type=\"" + (c.is_default ? "submit" : "button") + "\"" + name +
             ">" + text + "</button>\n";
  }
  return {};
}

// The texts a box must show whole, by whole text: its choices, for the
// script to tell which whole texts a box's text holds a choice of, and one
// filling for each choice, of which whichever the browser's font draws
// widest is that whole text's widest.
std::string whole_texts(std::span<const window::WholeText> wholes) {
  std::string list = "[";
  for (const window::WholeText& whole : wholes) {
    if (list.size() > 1) list += ',';
    list += "{\"choices\":" + json_text(whole.choices) + ",\"texts\":[";
    for (std::size_t i = 0; i < whole.choices.size(); ++i) {
      std::vector<int> widths(whole.choices.size(), 0);
      widths[i] = 1;
      if (i > 0) list += ',';
      list += json_text(window::widest_text(whole, widths));
    }
    list += "]}";
  }
  return list + "]";
}

// The library's blanks, every one, for the script's paste rule.
std::u16string blanks() {
  std::u16string found;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (is_blank(static_cast<char16_t>(c))) found += static_cast<char16_t>(c);
  }
  return found;
}

// Below the window: whole channel lists opened, coded, saved and printed
// (list.js), and the heading the printed sheet has.
constexpr std::string_view lists_section =
    "<section id=\"lists\" class=\"lists\" aria-labelledby=\"lists-title\">\n"
    "<h2 id=\"lists-title\">信道列表</h2>\n"
    "<p class=\"list-open\"><label class=\"list-button\">打开信道列表<input id=\"list-file\" type=\"file\""
    " accept=\".csv,.txt,text/csv,text/plain\"></label><span class=\"desktop-hint\"> 或把列表文件拖到页面上。</span>"
    "列表在本机编码，不会上传。<span class=\"desktop-hint\">键盘：F6 在计算器、列表和代码之间切换。</span></p>\n"
    "<p id=\"list-said\" class=\"list-said\" role=\"status\"></p>\n"
    "<div id=\"list-actions\" class=\"list-actions\" hidden><p><button id=\"list-save\" class=\"list-button\""
    " type=\"button\">保存编码后的列表</button> <button id=\"list-print\" class=\"list-button\""
    " type=\"button\">打印信道表</button></p>\n"
    "<details class=\"print-choice\"><summary>打印哪些栏</summary><fieldset><legend>打印的栏</legend>"
    "<div id=\"print-columns\" class=\"print-columns\"></div></fieldset></details></div>\n"
    "<div class=\"sheet-title\"><p id=\"sheet-name\"></p><p id=\"sheet-date\"></p></div>\n"
    "<div class=\"list-table\" role=\"region\" aria-label=\"编码后的信道表\" tabindex=\"0\">"
    "<table id=\"list-table\"></table></div>\n"
    "</section>\n";

// Below the lists: codes typed or pasted, read back (codes.js).
constexpr std::string_view codes_section =
    "<section id=\"codes\" class=\"codes\" aria-labelledby=\"codes-title\">\n"
    "<h2 id=\"codes-title\">由代码查频率</h2>\n"
    "<p><label for=\"code-text\">输入或粘贴频率代码，一个或多个，以空格、换行或逗号分开：</label></p>\n"
    "<textarea id=\"code-text\" class=\"code-text\" rows=\"3\" spellcheck=\"false\" autocapitalize=\"characters\""
    " autocomplete=\"off\" aria-describedby=\"code-read\"></textarea>\n"
    "<ol id=\"code-read\" class=\"code-read\" aria-live=\"polite\"></ol>\n"
    "</section>\n";

// What the script needs of the form beyond the elements: the click binding,
// the tab order, the first focus and the boxes' whole texts, by control name.
std::string form_data(const Form& form, const PageParts& parts) {
  std::string data = "{\"click\":{\"button\":" + json_text(form.click.button) + ",\"entries\":[";
  for (const auto& e : form.click.entries) {
    if (data.back() == '}') data += ',';
    data += "{\"entry\":" + json_text(e.entry) + ",\"kind\":" + (e.kind == Kind::receive ? "0" : "1") +
            ",\"output\":" + json_text(e.output) + "}";
  }
  data += "]},\"tabOrder\":[";
  for (const Control* c : window::tab_order(form)) {
    if (data.back() != '[') data += ',';
    data += json_text(c->name);
  }
  data += "],\"initialFocus\":";
  const Control* first = window::initial_focus(form);
  data += first ? json_text(first->name) : "null";
  data += ",\"wholeTexts\":{";
  for (const Control& c : form.controls) {
    if (c.whole_texts.empty()) continue;
    if (data.back() != '{') data += ',';
    data += json_text(c.name) + ":" + whole_texts(c.whole_texts);
  }
  data += "},\"maxLength\":" + std::to_string(window::text_box_max_length);
  data += ",\"smallestFontPixels\":" + std::to_string(window::smallest_box_font_pixels);
  data += ",\"blanks\":" + json_text(blanks());
  data += ",\"module\":" + json_text(parts.module_data.empty() ? parts.module_href : "");
  data += ",\"listModule\":" + json_text(parts.list_module_href);
  data += ",\"serviceWorker\":" + json_text(parts.service_worker_href) + "}";
  return data;
}

}  // namespace

std::string json_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '<') {
      out += "\\u003c";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[static_cast<unsigned char>(c) >> 4];
      out += hex[static_cast<unsigned char>(c) & 15];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string json_text(std::u16string_view text) { return json_text(utf8_from_utf16(text)); }

std::string filled(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "@" + std::string(name) + "@";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

std::string below_window_markup() { return std::string(lists_section) + std::string(codes_section); }

Page page_html(const Form& form, const PageParts& parts) {
  const std::string caption = escaped(form.caption);
  const std::string media = portrait_media(form);
  // A twip at which the window's lowest box is a finger high.
  const std::string finger_twip =
      "calc(" + std::to_string(window::finger_width_pixels(form)) + "px / " + std::to_string(form.client_width) + ")";
  const std::string style = "\n:root{--client-width:" + std::to_string(form.client_width) +
                            ";--client-height:" + std::to_string(form.client_height) +
                            ";--theme:" + std::string(theme_colour) + ";--face:" + std::string(face_colour) + "}\n" +
                            filled(parts.style, {{"PORTRAIT", media}, {"FINGER_TWIP", finger_twip}}) +
                            control_rules(form, media);
  const std::string script = "\n" + parts.script;
  const std::string policy =
      page_policy({.script = script, .style = style, .hosted = !parts.module_href.empty()});

  std::string html = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  // Before anything it governs.
  html += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + escaped(std::string_view(policy)) + "\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<meta name=\"theme-color\" content=\"" + std::string(theme_colour) + "\">\n";
  html += "<meta name=\"description\" content=\"" + std::string(description) + "\">\n";
  html += "<title>" + caption + "</title>\n";
  html += "<link rel=\"icon\" href=\"" + escaped(std::string_view(parts.icon_href)) + "\">\n";
  if (!parts.manifest_href.empty()) {
    html += "<link rel=\"manifest\" href=\"" + escaped(std::string_view(parts.manifest_href)) + "\">\n";
  }
  html += "<style>" + style + "</style>\n</head>\n<body>\n<main>\n";
  // A new release on offer stands first, in view on a phone whatever the
  // page below holds.
  if (!parts.service_worker_href.empty()) {
    html += "<button id=\"update\" class=\"update\" type=\"button\" hidden>新版本已下载，点此更新</button>\n";
  }
  html += "<form id=\"" + escaped(std::string_view(form.name)) + "\" class=\"window\" aria-label=\"" + caption +
          "\" autocomplete=\"off\" novalidate>\n";
  html += "<h1 class=\"caption\"><img class=\"icon\" src=\"" + escaped(std::string_view(parts.icon_href)) +
          "\" alt=\"\">" + caption + "</h1>\n<div class=\"client\">\n";

  for (const Control* c : window::creation_order(form)) {
    BoxRole role = BoxRole::other;
    for (const auto& e : form.click.entries) {
      if (e.entry == c->name) role = BoxRole::entry;
      if (e.output == c->name) role = BoxRole::code;
    }
    html += control_element(*c, role);
  }
  html += "</div>\n</form>\n";
  // What a screen reader says after a press, out of sight.
  html += "<p id=\"said\" class=\"said\" role=\"status\"></p>\n";
  html += below_window_markup();
  html += "</main>\n";
  html += "<script type=\"application/json\" id=\"zelvo-form\">" + form_data(form, parts) + "</script>\n";
  html += "<script type=\"application/json\" id=\"zelvo-words\">" + parts.words + "</script>\n";
  if (!parts.module_data.empty()) {
    html += "<script type=\"application/wasm\" id=\"zelvo-module\">" + parts.module_data + "</script>\n";
  }
  html += "<script>" + script + "</script>\n</body>\n</html>\n";
  return {html, policy};
}

}  // namespace zelvo::web
