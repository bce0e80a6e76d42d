#include "zelvo/window/form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "zelvo/blank.hpp"
#include "zelvo/encode.hpp"
#include "zelvo/window/click.hpp"

namespace {

using namespace zelvo::window;

TEST(Form, TabOrderVisitsTheButtonThenTheFourBoxes) {
  std::vector<std::string_view> names;
  for (const Control* c : tab_order(calculator_form())) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"Command1", "Text1", "Text2", "Text3", "Text4"}));
}

TEST(Form, ClientAreaIs312By143PixelsAt96Dpi) {
  const Form& form = calculator_form();
  EXPECT_EQ(to_pixels(form.client_width, 96), 312);
  EXPECT_EQ(to_pixels(form.client_height, 96), 143);
  EXPECT_EQ(to_pixels(form.client_width, 144), 468);
}

TEST(Form, EveryControlLiesInsideTheClientArea) {
  const Form& form = calculator_form();
  for (const Control& c : form.controls) {
    EXPECT_GE(c.left, 0) << c.name;
    EXPECT_GE(c.top, 0) << c.name;
    EXPECT_LE(c.left + c.width, form.client_width) << c.name;
    EXPECT_LE(c.top + c.height, form.client_height) << c.name;
  }
}

TEST(Form, OutputBoxesStartWithThePlaceholders) {
  const Form& form = calculator_form();
  EXPECT_EQ(find_control(form, "Text3")->text, zelvo::placeholder_code(zelvo::Kind::receive));
  EXPECT_EQ(find_control(form, "Text4")->text, zelvo::placeholder_code(zelvo::Kind::transmit));
  EXPECT_EQ(find_control(form, "Nope"), nullptr);
}

TEST(Form, OnlyCommand1IsDefaultAndNoCaptionHasAnAccessKey) {
  int defaults = 0;
  for (const Control& c : calculator_form().controls) {
    defaults += c.is_default ? 1 : 0;
    EXPECT_EQ(c.text.find(u'&'), std::u16string_view::npos) << c.name;
    if (c.kind == ControlKind::text_box) {
      EXPECT_FALSE(c.accessible_name.empty()) << c.name;
    }
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_TRUE(find_control(calculator_form(), "Command1")->is_default);
}

TEST(Form, ControlsAreCreatedInTabIndexOrder) {
  std::vector<std::string_view> names;
  for (const Control* c : creation_order(calculator_form())) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"Command1", "Text1", "Text2", "Text3", "Text4", "Label1", "Label2",
                                                  "Label5", "Label6", "Label7", "Label8"}));
}

TEST(Form, FocusStartsOnTheDefaultButtonWhichTheClickIsBoundTo) {
  const Form& form = calculator_form();
  ASSERT_NE(default_button(form), nullptr);
  EXPECT_EQ(default_button(form)->name, "Command1");
  EXPECT_EQ(initial_focus(form), default_button(form));
  EXPECT_EQ(form.click.button, "Command1");
}

// Each bound entry and output is a box of the form, the outputs start with
// the placeholder of their entry's kind, and no box is used twice.
TEST(Form, ClickBindingNamesDistinctBoxesOfTheForm) {
  const Form& form = calculator_form();
  std::vector<std::string_view> boxes;
  for (const CodedEntry& e : form.click.entries) {
    for (const std::string_view name : {e.entry, e.output}) {
      const Control* box = find_control(form, name);
      ASSERT_NE(box, nullptr) << name;
      EXPECT_EQ(box->kind, ControlKind::text_box) << name;
      boxes.push_back(name);
    }
    EXPECT_EQ(find_control(form, e.output)->text, zelvo::placeholder_code(e.kind));
  }
  EXPECT_EQ(boxes, (std::vector<std::string_view>{"Text1", "Text3", "Text2", "Text4"}));
  EXPECT_EQ(form.click.entries[0].kind, zelvo::Kind::receive);
  EXPECT_EQ(form.click.entries[1].kind, zelvo::Kind::transmit);
}

TEST(Form, OnlyALabelGrowsToItsTextAndNeverPastTheEdge) {
  struct Case {
    ControlKind kind;
    int left, width, text_width, client_width, expected;
  };
  const Case cases[] = {
      {ControlKind::label, 120, 17, 12, 312, 17},    // fits: as described
      {ControlKind::label, 120, 17, 17, 312, 17},    // exactly fits
      {ControlKind::label, 120, 17, 23, 312, 23},    // grows to the text
      {ControlKind::label, 248, 17, 90, 312, 64},    // stops at the right edge
      {ControlKind::label, 295, 17, 90, 312, 17},    // already at the edge: never shrinks
      {ControlKind::text_box, 48, 65, 90, 312, 65},  // boxes keep their width
      {ControlKind::push_button, 168, 73, 90, 312, 73},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitted_width(c.kind, c.left, c.width, c.text_width, c.client_width), c.expected)
        << "left " << c.left << ", text " << c.text_width;
  }
}

// Every box says what it must show whole; the widest is its pattern filled
// with the widest choice, whichever that is.
TEST(Form, WidestTextFillsEveryWildcardWithTheWidestChoice) {
  const Form& form = calculator_form();
  for (const Control& c : form.controls) {
    EXPECT_EQ(c.kind == ControlKind::text_box, !c.whole_texts.empty()) << c.name;
  }
  const WholeText& code = find_control(form, "Text3")->whole_texts[0];
  const WholeText& entry = find_control(form, "Text1")->whole_texts[0];
  struct Case {
    const WholeText* whole;
    char16_t widest;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {&code, u'D', u"FFD5DD0D"},
      {&code, u'0', u"FF050000"},
      {&code, u'*', u"FF*5**0*"},  // the placeholder itself
      {&entry, u'8', u"88888888"},
  };
  for (const Case& c : cases) {
    std::vector<int> widths;
    for (const char16_t choice : c.whole->choices) widths.push_back(choice == c.widest ? 9 : 7);
    EXPECT_EQ(widest_text(*c.whole, widths), c.expected);
  }
  // A tie goes to the first choice; no widths leave the pattern as it is.
  EXPECT_EQ(widest_text(entry, std::vector<int>(10, 7)), u"00000000");
  EXPECT_EQ(widest_text(entry, {}), u"********");
}

// A face whose advances are hinted to whole pixels, each character its own
// way, so that which choice is widest changes from size to size; a text's
// width is the sum of its advances.
int hinted_width(std::u16string_view text, int size) {
  int width = 0;
  for (const char16_t c : text) width += (size * (55 + c % 7) + 50) / 100 + ((size + c) % 3 == 0);
  return width;
}

// Every way each pattern can be filled, each wildcard on its own.
std::vector<std::u16string> every_filling(std::span<const WholeText> wholes) {
  std::vector<std::u16string> all;
  for (const WholeText& whole : wholes) {
    std::vector<std::u16string> filled{std::u16string()};
    for (const char16_t p : whole.pattern) {
      std::vector<std::u16string> longer;
      for (const std::u16string& start : filled) {
        if (p != u'*') {
          longer.push_back(start + p);
          continue;
        }
        for (const char16_t choice : whole.choices) longer.push_back(start + choice);
      }
      filled = std::move(longer);
    }
    all.insert(all.end(), filled.begin(), filled.end());
  }
  return all;
}

// The size is one at which every filling fits, and none larger up to the
// box's own does; below the smallest size no box goes.
TEST(Form, ABoxsFontSizeIsTheLargestAtWhichEveryTextFits) {
  const WholeText wholes[] = {{u"x**y*", u"abcd"}, {u"***", u"0123"}};
  const std::vector<std::u16string> texts = every_filling(wholes);
  ASSERT_EQ(texts.size(), 64u + 64u);
  const auto fits = [&](int size, int room) {
    return std::ranges::all_of(texts, [&](const std::u16string& t) { return hinted_width(t, size) <= room; });
  };
  for (int size = 4; size <= 24; ++size) {
    for (int room = 0; room <= 130; ++room) {
      const int found = box_font_size(wholes, size, room, hinted_width);
      SCOPED_TRACE(::testing::Message() << "size " << size << ", room " << room << ": " << found);
      EXPECT_LE(found, size);
      EXPECT_GE(found, std::min(size, smallest_box_font_pixels));
      if (found > smallest_box_font_pixels) {
        EXPECT_TRUE(fits(found, room));
      }
      for (int larger = found + 1; larger <= size; ++larger) EXPECT_FALSE(fits(larger, room)) << larger;
    }
  }
}

// A box whose texts fit keeps its size, measured at no other; a box with no
// whole texts keeps its size unmeasured.
TEST(Form, ABoxThatFitsIsMeasuredAtItsOwnSizeOnly) {
  const Control& entry = *find_control(calculator_form(), "Text1");
  std::vector<int> sizes;
  const auto measure = [&](std::u16string_view text, int size) {
    sizes.push_back(size);
    return static_cast<int>(text.size());
  };
  EXPECT_EQ(box_font_size(entry.whole_texts, 12, 8, measure), 12);
  EXPECT_FALSE(sizes.empty());
  EXPECT_TRUE(std::ranges::all_of(sizes, [](int s) { return s == 12; }));
  sizes.clear();
  EXPECT_EQ(box_font_size({}, 12, 0, measure), 12);
  EXPECT_TRUE(sizes.empty());
}

// At a size where the ASCII digits are already too wide, the full-width
// ones after them are not measured: each is a fallback face at that size.
TEST(Form, ASizeIsLeftAtItsFirstTextTooWide) {
  const Control& entry = *find_control(calculator_form(), "Text1");
  ASSERT_EQ(entry.whole_texts.size(), 2u);
  const std::u16string_view full_width = entry.whole_texts[1].choices;
  std::vector<int> full_width_sizes;
  const auto measure = [&](std::u16string_view text, int size) {
    if (full_width.find(text.front()) != std::u16string_view::npos) full_width_sizes.push_back(size);
    return static_cast<int>(text.size()) * size;
  };
  // Eight digits fit 80 from size 10 down, six full-width ones from 13.
  EXPECT_EQ(box_font_size(entry.whole_texts, 12, 80, measure), 10);
  EXPECT_FALSE(full_width_sizes.empty());
  EXPECT_TRUE(std::ranges::all_of(full_width_sizes, [](int s) { return s == 10; }));
}

// A box's text is sized by the whole texts it holds a choice of alone: an
// entry of ASCII digits keeps the box's size where six full-width digits
// would need a smaller one, and is measured in ASCII only; a full-width or
// mixed entry takes the smaller size; a text that holds no choice (nothing
// typed, or no digits) keeps the size unmeasured.
TEST(Form, AnEntrysSizeIsSetByTheWholeTextsItHoldsAChoiceOf) {
  const Control& entry = *find_control(calculator_form(), "Text1");
  const std::u16string_view full_width = entry.whole_texts[1].choices;
  const auto is_full_width = [&](char16_t c) { return full_width.find(c) != std::u16string_view::npos; };
  bool measured_full_width = false;
  int measures = 0;
  // Full-width digits twice as wide as ASCII ones, both in proportion.
  const auto measure = [&](std::u16string_view text, int size) {
    ++measures;
    int width = 0;
    for (const char16_t c : text) {
      measured_full_width = measured_full_width || is_full_width(c);
      width += is_full_width(c) ? 2 * size : size;
    }
    return width;
  };
  // In 100, eight ASCII digits fit at 12; six full-width ones from 8 down.
  struct Case {
    std::u16string_view text;
    int size;
    bool measures_full_width;
    bool measures;
  };
  const Case cases[] = {
      {u"430000", 12, false, true},
      {u"88888888", 12, false, true},
      {u"４３００００", 8, true, true},
      {u"43００００", 8, true, true},
      {u"", 12, false, false},
      {u"频率", 12, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case #" << (&c - cases));
    measured_full_width = false;
    measures = 0;
    EXPECT_EQ(text_font_size(entry.whole_texts, c.text, 12, 100, measure), c.size);
    EXPECT_EQ(measured_full_width, c.measures_full_width);
    EXPECT_EQ(measures > 0, c.measures);
  }
}

// Whatever a box's text, every filling of each whole text it holds a choice
// of fits at the size it takes, and none larger up to the box's own does.
TEST(Form, ATextsSizeIsTheLargestAtWhichTheWholeTextsItHoldsFit) {
  const WholeText wholes[] = {{u"x**y*", u"abcd"}, {u"***", u"0123"}};
  // Each text, and the whole texts it holds a choice of: "x" and "y" are
  // the pattern's own, no choice.
  const std::pair<std::u16string_view, std::vector<WholeText>> cases[] = {
      {u"a", {wholes[0]}}, {u"x0", {wholes[1]}}, {u"3", {wholes[1]}}, {u"ab0", {wholes[0], wholes[1]}}, {u"xy", {}}};
  for (const auto& [text, held] : cases) {
    const std::vector<std::u16string> texts = every_filling(held);
    const auto fits = [&](int size, int room) {
      return std::ranges::all_of(texts, [&](const std::u16string& t) { return hinted_width(t, size) <= room; });
    };
    for (int room = 0; room <= 130; room += 3) {
      const int found = text_font_size(wholes, text, 20, room, hinted_width);
      SCOPED_TRACE(::testing::Message() << "text of " << text.size() << ", room " << room << ": " << found);
      EXPECT_LE(found, 20);
      EXPECT_GE(found, smallest_box_font_pixels);
      if (found > smallest_box_font_pixels) {
        EXPECT_TRUE(fits(found, room));
      }
      for (int larger = found + 1; larger <= 20; ++larger) EXPECT_FALSE(fits(larger, room)) << larger;
    }
  }
}

// The entry boxes must show six full-width digits whole, as a Chinese input
// method types a channel, beside eight ASCII ones.
TEST(Form, AnEntryBoxShowsAFullWidthChannelWhole) {
  const auto fills = [](const WholeText& whole, std::u16string_view text) {
    if (text.size() != whole.pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool wild = whole.pattern[i] == u'*' && whole.choices.find(text[i]) != std::u16string_view::npos;
      if (!wild && whole.pattern[i] != text[i]) return false;
    }
    return true;
  };
  for (const CodedEntry& e : calculator_form().click.entries) {
    const std::span<const WholeText> wholes = find_control(calculator_form(), e.entry)->whole_texts;
    for (const std::u16string_view shown : {u"４８４６７５", u"４０００００", u"88888888", u"５２００００"}) {
      EXPECT_TRUE(std::ranges::any_of(wholes, [&](const WholeText& w) { return fills(w, shown); })) << e.entry;
    }
  }
}

// The first line that holds anything but blanks, as it stands; CR, LF and
// CRLF end a line alike.
TEST(Form, APasteKeepsItsFirstLineThatHoldsAnything) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"43\n0025", u"43"},
      {u"430000\n435000", u"430000"},
      {u"430000\r\n435000\r\n", u"430000"},
      {u"430000\r435000", u"430000"},
      {u"430000\r\r\n435000", u"430000"},
      {u"\n430000", u"430000"},
      {u"\r\n435000", u"435000"},
      {u"\r435000", u"435000"},
      {u" \n435000", u"435000"},
      {u"\r\r\n\n \t\u3000\r\n 435000 \n440000", u" 435000 "},  // blanks within the line stay
      {u"430000", u"430000"},
      {u"４３００００\u2028x", u"４３００００\u2028x"},  // only CR and LF end a line, as on the original platform
      {u"\u00A0\n435000", u"\u00A0"},                    // a no-break space is no blank to the library
      // Nothing but blanks, or nothing: no entry to paste.
      {u"", u""},
      {u"\r\n", u""},
      {u" \t\u3000\n\r\n \r", u""},
  };
  for (const auto& [pasted, kept] : cases) {
    EXPECT_EQ(first_line(pasted), kept) << std::string(pasted.begin(), pasted.end());
  }
}

// Whatever is pasted, the line kept is a piece of it with no line end, and
// it is empty only when the paste holds no more than blanks, as the library
// reads entries.
TEST(Form, APastesLineIsEmptyOnlyWhenThePasteIsBlank) {
  const std::u16string_view pieces[] = {u" ", u"\t", u"\r", u"\n", u"\u3000", u"4", u"\u00A0", u"\u2028"};
  for (int n = 0; n < 8 * 8 * 8 * 8; ++n) {
    std::u16string pasted;
    for (int k = n; pasted.size() < 4; k /= 8) pasted += pieces[k % 8];
    const std::u16string_view line = first_line(pasted);
    EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string_view::npos);
    EXPECT_NE(std::u16string_view(pasted).find(line), std::u16string_view::npos);
    EXPECT_EQ(line.empty(), std::ranges::all_of(pasted, zelvo::is_blank)) << n;
  }
}

// The pixels a length of the portrait arrangement takes on a screen of
// screen_pixels, which it fills.
double portrait_pixels(int twips, int screen_pixels) {
  return static_cast<double>(twips) * screen_pixels / calculator_form().portrait.client_width;
}

TEST(Portrait, PlacesEveryControlOnceInsideItsClientAreaWithoutOverlap) {
  const Form& form = calculator_form();
  const Arrangement& portrait = form.portrait;
  EXPECT_EQ(portrait.placements.size(), form.controls.size());
  for (const Control& c : form.controls) {
    EXPECT_EQ(std::ranges::count(portrait.placements, c.name, &Placement::control), 1) << c.name;
  }
  for (const Placement& p : portrait.placements) {
    EXPECT_NE(find_control(form, p.control), nullptr) << p.control;
    EXPECT_GE(p.left, 0) << p.control;
    EXPECT_GE(p.top, 0) << p.control;
    EXPECT_LE(p.left + p.width, portrait.client_width) << p.control;
    EXPECT_LE(p.top + p.height, portrait.client_height) << p.control;
    for (const Placement& q : portrait.placements) {
      if (&p == &q) continue;
      const bool apart = p.left + p.width <= q.left || q.left + q.width <= p.left || p.top + p.height <= q.top ||
                         q.top + q.height <= p.top;
      EXPECT_TRUE(apart) << p.control << " and " << q.control;
    }
  }
  EXPECT_EQ(find_placement(portrait, "Text9"), nullptr);
}

TEST(Portrait, EveryBoxAndTheButtonTakeAFingerOnTheNarrowestScreen) {
  const Form& form = calculator_form();
  for (const Control& c : form.controls) {
    if (c.kind == ControlKind::label) continue;
    const Placement* p = find_placement(form.portrait, c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_GE(portrait_pixels(p->height, narrowest_screen_pixels), finger_pixels) << c.name;
  }
}

TEST(Portrait, IsShownBelowTheWidthWhereTheWindowsLowestControlTakesAFinger) {
  const Form& form = calculator_form();
  const int width = finger_width_pixels(form);
  const auto lowest = std::ranges::min(form.controls | std::views::filter([](const Control& c) {
                                         return c.kind != ControlKind::label;
                                       }) |
                                       std::views::transform(&Control::height));
  const auto pixels = [&](int screen) { return static_cast<double>(lowest) * screen / form.client_width; };
  EXPECT_GE(pixels(width), finger_pixels);
  EXPECT_LT(pixels(width - 1), finger_pixels);
  // Every phone held upright is narrower; a desktop screen is not.
  EXPECT_GT(width, 480);
  EXPECT_LT(width, 1024);
}

TEST(Portrait, ReadsReceiveAboveTransmitEachEntryAboveItsCodeThenTheButton) {
  const Arrangement& portrait = calculator_form().portrait;
  const auto top = [&](std::string_view name) { return find_placement(portrait, name)->top; };
  const std::vector<std::string_view> downwards{"Label1", "Text1", "Text3", "Label2", "Text2",
                                                "Text4",  "Command1", "Label5", "Label8"};
  for (std::size_t i = 1; i < downwards.size(); ++i) {
    EXPECT_LT(top(downwards[i - 1]), top(downwards[i])) << downwards[i - 1] << " above " << downwards[i];
  }
  // Each unit stands level with its entry, to its right.
  for (const auto& [unit, box] : {std::pair{"Label6", "Text1"}, std::pair{"Label7", "Text2"}}) {
    const Placement* u = find_placement(portrait, unit);
    const Placement* b = find_placement(portrait, box);
    EXPECT_EQ(2 * u->top + u->height, 2 * b->top + b->height) << unit;
    EXPECT_GE(u->left, b->left + b->width) << unit;
  }
}

TEST(Click, CodesTheReceiveEntryThenTheTransmitEntry) {
  const ClickBinding& binding = calculator_form().click;
  const ClickResult defaults = Click(binding, {u"430000", u"430000"});
  EXPECT_EQ(defaults[0].output, "Text3");
  EXPECT_EQ(defaults[1].output, "Text4");
  EXPECT_EQ(defaults[0].text, u"FFC54301");
  EXPECT_EQ(defaults[1].text, u"FF26CC00");
  // A refused receive entry does not stop the transmit code.
  const ClickResult refused = Click(binding, {u"399999", u"430000"});
  EXPECT_EQ(refused[0].text, u"FF*5**0*");
  EXPECT_EQ(refused[1].text, u"FF26CC00");
}

}  // namespace
