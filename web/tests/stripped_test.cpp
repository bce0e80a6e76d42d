// What the single file keeps of the page's scripts and style sheet: every
// literal byte for byte, every line end that a script's meaning may hang
// on, and no comment or indentation.
#include "stripped.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using zelvo::web::stripped_script;
using zelvo::web::stripped_style;

// Runs the script and style strippers over tables of named inputs, each paired with the exact text
// to be kept or with nullopt where the input must be refused. Both tests pass their stripper and
// table to expect_cases, which also strips each result a second time. The tables are C++ literals,
// so \n is a real line end in the input while \\n is a backslash and an n that the stripper sees.
struct Case {
  std::string_view name;
  std::string_view text;
  std::optional<std::string_view> kept;  // empty: refused
};

void expect_cases(std::optional<std::string> (*strip)(std::string_view), std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> got = strip(c.text);
    // Refused differs from kept as nothing: a script of comments alone must give an empty string,
    // not nullopt.
    if (!c.kept) {
      EXPECT_FALSE(got) << *got;
      continue;
    }
    // Leaves this function on failure, since *got below needs a value; the table's later cases
    // then go unchecked.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, *c.kept);
    // What is kept has nothing more to leave out.
    EXPECT_EQ(strip(*got), got);
  }
}

// What a slash means hangs on what precedes it: after "(" or return it opens a regular expression,
// after a name, a bracket or i++ it divides. The apostrophes in the division cases' comments would
// show a wrong guess by seeming to open a string. A block comment leaves a space, or a line end if
// it spans lines, so that words stay apart and statements still end.
TEST(StrippedScript, KeepsLiteralsAndLineEnds) {
  expect_cases(stripped_script, {
    {"comments, indentation and blank lines", "// about f\nfunction f() {\n\n  return 1;  // one\n}\n",
     "function f() {\nreturn 1;\n}\n"},
    {"a line comment's line end still ends the statement", "const a = b  // why\n(c)\nreturn // no value\nx\n",
     "const a = b\n(c)\nreturn\nx\n"},
    {"a block comment still parts two words", "a/**/b\nc /* over\nlines */ d\n", "a b\nc\nd\n"},
    {"// and /* in strings", "s = 'http://x/*y' + \"// z\" + 'it\\'s // q'\n",
     "s = 'http://x/*y' + \"// z\" + 'it\\'s // q'\n"},
    {"a string carried over a line end", "s = 'a\\\n  // b'\n", "s = 'a\\\n  // b'\n"},
    {"a template's own lines and indentation", "t = `a\n  // b\n\n  /* c */`\n", "t = `a\n  // b\n\n  /* c */`\n"},
    {"template substitutions, nested", "t = `${ {a: 1}['a'] } // ${`x${y}` /* n */} //` // c\n",
     "t = `${ {a: 1}['a'] } // ${`x${y}` } //`\n"},
    {"regular expressions", "p.split(/\\r\\n|\\r|\\n/)\nx = /[/'\"]/.test(s) // c\nreturn /'\\/\"/g\n",
     "p.split(/\\r\\n|\\r|\\n/)\nx = /[/'\"]/.test(s)\nreturn /'\\/\"/g\n"},
    {"a regular expression's flags", "f(/a\\/b/gu, /`/)\n", "f(/a\\/b/gu, /`/)\n"},
    {"division after a name, a bracket, a number or i++", "h = total / 2; // it's\nk = (a + b) / c[0] / 2 // it's\nn = i++ / 2 // '\n",
     "h = total / 2;\nk = (a + b) / c[0] / 2\nn = i++ / 2\n"},
    {"a line separator ends a line comment", "a // b\u2028c\n", "a\nc\n"},
    {"nothing but comments", "// a\n/* b */\n", ""},
    {"an open string", "s = 'abc\n", std::nullopt},
    {"an open template", "t = `abc\n", std::nullopt},
    {"an open substitution", "t = `a${b\n", std::nullopt},
    {"an open comment", "a /* b\n", std::nullopt},
    {"a regular expression broken by a line end", "x = /ab\nc/\n", std::nullopt},
  });
}

TEST(StrippedStyle, KeepsStringsAndAddresses) {
  expect_cases(stripped_style, {
    {"comments and indentation", "/* the box */\n.a .b {\n  color: red; /* why */\n}\n", ".a .b {\ncolor: red;\n}\n"},
    {"a descendant's space is kept", "a/**/b{x:y}\na  >  b{}\n", "a b{x:y}\na > b{}\n"},
    {"strings", ".a::after { content: \"/* not */\" '// nor' }\n", ".a::after { content: \"/* not */\" '// nor' }\n"},
    {"addresses", "a { background: url(http://x/*y*/z.png) URL( 'b /* c */' ) }\n",
     "a { background: url(http://x/*y*/z.png) URL( 'b /* c */' ) }\n"},
    {"an escaped slash starts no comment", ".a\\/*b{} /* c */\n", ".a\\/*b{}\n"},
    {"a placeholder stays as it is", "@media @PORTRAIT@ {\n  a{}\n}\n", "@media @PORTRAIT@ {\na{}\n}\n"},
    {"an open comment", "a{} /* b\n", std::nullopt},
    {"an open string", "a{content:'b}\n", std::nullopt},
  });
}

}  // namespace
