#include "zelvo/window/form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Click, CodesTheReceiveEntryThenTheTransmitEntry) {
  const ClickResult defaults = Click(u"430000", u"430000");
  EXPECT_EQ(defaults.text3, u"FFC54301");
  EXPECT_EQ(defaults.text4, u"FF26CC00");
  // A refused receive entry does not stop the transmit code.
  const ClickResult refused = Click(u"399999", u"430000");
  EXPECT_EQ(refused.text3, u"FF*5**0*");
  EXPECT_EQ(refused.text4, u"FF26CC00");
}

}  // namespace
