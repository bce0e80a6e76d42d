#include "list_shape.hpp"

#include "field_text.hpp"
#include "messages.hpp"

namespace zelvo::cli {
namespace {

bool same_name(std::string_view field, std::string_view name) {
  field = trim_blanks(field);
  if (field.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii_lower(field[i]) != ascii_lower(name[i])) return false;
  }
  return true;
}

template <std::size_t N>
void note(std::array<std::optional<std::size_t>, N>& found, const std::array<std::string_view, N>& names,
          const CsvField& field) {
  for (std::size_t k = 0; k < N; ++k) {
    if (!found[k] && same_name(field.value, names[k])) found[k] = field.index;
  }
}

template <std::size_t N>
std::optional<std::string> missing(const std::array<std::optional<std::size_t>, N>& found,
                                   const std::array<std::string_view, N>& names) {
  std::string list;
  for (std::size_t k = 0; k < N; ++k) {
    if (found[k]) continue;
    if (!list.empty()) list += "、";
    list += names[k];
  }
  if (list.empty()) return std::nullopt;
  return list;
}

template <std::size_t N>
ListShape shape(ListShape::Kind kind, const std::array<std::optional<std::size_t>, N>& found) {
  ListShape s;
  s.kind = kind;
  s.column_count = N;
  for (std::size_t k = 0; k < N; ++k) s.columns[k] = *found[k];
  return s;
}

}  // namespace

void HeaderScan::add(const CsvField& field) {
  ++cells_;
  if (first_cells_.size() < shown_cells) first_cells_.emplace_back(field.value);
  if (field.cut) return;
  if (field.index == 0) location_first_ = same_name(field.value, "Location");
  note(khz_, khz_columns, field);
  note(chirp_, chirp_columns, field);
  note(codes_, code_columns, field);
}

std::variant<ListShape, std::string> HeaderScan::result(std::string_view separator) const {
  const bool chirp = location_first_;
  const auto absent = chirp ? missing(chirp_, chirp_columns) : missing(khz_, khz_columns);
  if (absent) return unknown_header_message(chirp, *absent, first_cells_, cells_, separator);
  ListShape found = chirp ? shape(ListShape::Kind::chirp, chirp_) : shape(ListShape::Kind::khz, khz_);
  if (codes_[0] && codes_[1]) found.codes = std::array{*codes_[0], *codes_[1]};
  return found;
}

}  // namespace zelvo::cli
