#include "zelvo/window/form.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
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
    EXPECT_EQ(c.kind == ControlKind::text_box, !c.whole_text.pattern.empty()) << c.name;
  }
  const WholeText& code = find_control(form, "Text3")->whole_text;
  const WholeText& entry = find_control(form, "Text1")->whole_text;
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

// The size found is the largest that fits, as a search from the top finds
// it, for widths that grow in steps as hinted fonts do.
TEST(Form, FittingFontSizeIsTheLargestThatFits) {
  const auto hinted = [](int size) { return (size * 53 + 5) / 10 + (size % 3 == 0 ? 1 : 0); };
  for (int room = 0; room <= 120; ++room) {
    for (int size = 6; size <= 24; ++size) {
      int expected = size;
      while (expected > 6 && hinted(expected) > room) --expected;
      EXPECT_EQ(fitting_font_size(size, 6, room, hinted), expected) << "room " << room << ", size " << size;
    }
  }
  int calls = 0;
  EXPECT_EQ(fitting_font_size(12, 8, 1000, [&](int) { return ++calls, 10; }), 12);
  EXPECT_EQ(calls, 1);  // a text that fits is measured once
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
      {u"\u00A0\n435000", u"\u00A0"},              // a no-break space is no blank to the library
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
