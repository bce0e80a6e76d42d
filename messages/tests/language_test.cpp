#include "zelvo/messages/language.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zelvo::messages::Language;
using zelvo::messages::language_from_browser;
using zelvo::messages::language_from_locale;
using zelvo::messages::language_from_windows;

constexpr Language zh = Language::chinese;
constexpr Language en = Language::english;

struct LocaleCase {
  std::string_view lc_all, lc_messages, lang, language;
  Language expected;
};

// What gettext would show for each setting, the program's own texts being
// Chinese and its one catalogue English.
constexpr LocaleCase locale_cases[] = {
    // Nothing set, or the C locale by any of its names: the program's own.
    {"", "", "", "", zh},
    {"", "", "C", "", zh},
    {"C.UTF-8", "", "", "", zh},
    {"C.utf8", "", "en_US.UTF-8", "", zh},
    {"POSIX", "", "", "", zh},
    {"", "", "C@euro", "", zh},
    // The C locale makes gettext pass LANGUAGE by.
    {"C", "", "", "en", zh},
    {"", "", "", "en_US", zh},
    // The usual settings.
    {"", "", "zh_CN.UTF-8", "", zh},
    {"", "", "zh_TW.Big5", "", zh},
    {"", "", "zh", "", zh},
    {"", "", "en_US.UTF-8", "", en},
    {"", "", "en_GB", "", en},
    {"", "", "de_DE.UTF-8", "", en},
    {"", "", "ja_JP.eucJP", "", en},
    {"", "", "fr_FR@euro", "", en},
    // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
    {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "", zh},
    {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "", en},
    {"", "zh_CN.UTF-8", "en_US.UTF-8", "", zh},
    {"", "en_US.UTF-8", "zh_CN.UTF-8", "", en},
    {"C", "zh_CN.UTF-8", "", "", zh},
    {"", "C", "en_US.UTF-8", "", zh},
    // LANGUAGE before the locale: its first language that we have wins.
    {"", "", "de_DE.UTF-8", "zh_CN", zh},
    {"", "", "zh_CN.UTF-8", "en_GB:zh_CN", en},
    {"", "", "en_US.UTF-8", "fr:de:zh", zh},
    {"", "", "zh_CN.UTF-8", "fr:de", zh},
    {"", "", "de_DE.UTF-8", "fr:de", en},
    {"", "", "en_US.UTF-8", "::zh_TW:", zh},
    {"", "", "zh_CN.UTF-8", "en", en},
    {"", "zh_CN.UTF-8", "", "en_US:zh", en},
    // C in the list stops it at the original texts.
    {"", "", "en_US.UTF-8", "C:en", zh},
    {"", "", "en_US.UTF-8", "fr:POSIX", zh},
    // A name only begins with a language's letters: Zhuang is not Chinese.
    {"", "", "za_CN.UTF-8", "", en},
    {"", "", "zha", "", en},
    {"", "", "enx", "zhx:eng", en},
};

TEST(LanguageFromLocale, ChoosesAsGettextWouldShow) {
  for (const LocaleCase& c : locale_cases) {
    EXPECT_EQ(language_from_locale(c.lc_all, c.lc_messages, c.lang, c.language), c.expected)
        << "LC_ALL=" << c.lc_all << " LC_MESSAGES=" << c.lc_messages << " LANG=" << c.lang
        << " LANGUAGE=" << c.language;
  }
}

TEST(LanguageFromWindows, ChineseForEveryChineseSublanguage) {
  // LANGIDs are MAKELANGID(primary, sublanguage): sublanguage << 10.
  struct Case {
    std::uint16_t langid;
    Language expected;
  };
  constexpr Case cases[] = {
      {0x0804, zh},  // zh-CN
      {0x0404, zh},  // zh-TW
      {0x0C04, zh},  // zh-HK
      {0x1004, zh},  // zh-SG
      {0x7C04, zh},  // zh-Hant
      {0x0004, zh},  // zh, neutral
      {0x0409, en},  // en-US
      {0x0809, en},  // en-GB
      {0x0407, en},  // de-DE
      {0x0411, en},  // ja-JP
      {0x0000, en},  // neutral
      {0x0405, en},  // cs-CZ
  };
  for (const Case& c : cases) EXPECT_EQ(language_from_windows(c.langid), c.expected) << std::hex << c.langid;
  // The whole range: Chinese exactly when the low ten bits say so.
  for (std::uint32_t id = 0; id <= 0xFFFF; ++id) {
    const Language expected = id % 1024 == 4 ? zh : en;
    ASSERT_EQ(language_from_windows(static_cast<std::uint16_t>(id)), expected) << std::hex << id;
  }
}

TEST(LanguageFromBrowser, FirstOfOursWins) {
  struct Case {
    std::vector<std::string_view> tags;
    Language expected;
  };
  const Case cases[] = {
      {{}, zh},
      {{"zh-CN"}, zh},
      {{"zh"}, zh},
      {{"zh-Hant-TW"}, zh},
      {{"ZH-cn"}, zh},
      {{"en-US"}, en},
      {{"en"}, en},
      {{"EN-gb"}, en},
      {{"de-DE", "zh-CN", "en"}, zh},
      {{"fr", "en-GB", "zh"}, en},
      {{"de", "ja"}, en},
      {{"zh-CN", "en-US"}, zh},
      {{"en-US", "zh-CN"}, en},
      {{"zha", "eng", "zh"}, zh},
      {{""}, en},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string_view tag : c.tags) shown += std::string(tag) + ",";
    EXPECT_EQ(language_from_browser(c.tags), c.expected) << shown;
  }
}

}  // namespace
