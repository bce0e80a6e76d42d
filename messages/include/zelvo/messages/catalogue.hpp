#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zelvo/messages/language.hpp"

// The English words of the program's texts: messages/po/en.po, compiled by
// msgfmt at build time and carried in the program, read in place.
namespace zelvo::messages {

// A compiled gettext catalogue (the MO form), read where it lies: its
// originals are sorted, so a text is found by a binary search. A damaged
// image is found empty, and nothing is read outside it.
class Catalogue {
 public:
  explicit Catalogue(std::span<const unsigned char> mo);
  // The translation of original, if the catalogue has one.
  std::optional<std::string_view> find(std::string_view original) const;
  // How many texts it holds: none for a damaged image.
  std::uint32_t size() const { return count_; }

 private:
  struct Text {
    std::string_view text;
    bool whole = false;  // inside the image
  };
  std::uint32_t word(std::size_t at) const;
  // The k-th entry of the table at table's offset.
  Text entry(std::uint32_t table, std::uint32_t k) const;

  std::span<const unsigned char> mo_;
  bool big_endian_ = false;
  std::uint32_t count_ = 0;
  std::uint32_t originals_ = 0;
  std::uint32_t translations_ = 0;
};

// One of the program's own texts (its Chinese, as the code writes it) in
// language: the Chinese itself, or its English from the catalogue the
// program carries; a text the catalogue lacks stays Chinese, which a test
// forbids for every text the code writes.
std::string_view words(Language language, std::string_view chinese);

// A whole-sentence text in language with its values put in where it says
// "{0}", "{1}" and so on, as fmt writes them ("{{" and "}}" a brace): so a
// translation puts the values where its language needs them.
std::string filled(Language language, std::string_view chinese, std::initializer_list<std::string_view> values);

}  // namespace zelvo::messages
