/*
 * Decides from a header row how a list's columns are to be read, or why they cannot be. Cells are
 * first handed to add, which records each one's name and meaning; result then groups them by role,
 * picks a format and returns either a ListShape or the first HeaderProblem it meets. Missing
 * columns are reported before duplicates, and duplicates before a code column without its partner.
 * Both steps share cells_, codes_ and location_first_, so every header cell has to be added before
 * result is called.
 */
#include "zelvo/lists/header_scan.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "header_name.hpp"
#include "header_words.hpp"

namespace zelvo::lists {

void HeaderScan::add(const CsvField& field) {
  Cell& cell = cells_.emplace_back();
  cell.cell = {field.index, std::string(field.value)};
  cell.cut = field.cut;
  // A cut cell still counts towards the number of cells, but its incomplete text gets no name or
  // meaning, so it can't be matched to a column.
  if (field.cut) return;
  const std::string_view name = header_name(field.value).name;
  cell.name = name;
  if (field.index == 0) location_first_ = same_name(name, chirp_first_column);
  for (std::size_t k = 0; k < code_columns.size(); ++k) {
    if (same_name(name, code_columns[k])) codes_[k].push_back(field.index);
  }
  cell.meaning = column_meaning(field.value);
}

HeaderProblem HeaderScan::problem(HeaderProblem::Kind kind, char separator, std::uint64_t line) const {
  HeaderProblem found;
  found.kind = kind;
  found.line = line;
  found.cell_count = cells_.size();
  found.separator = separator;
  // A short header is listed whole; a longer one shows only the cells that look like columns. Cut
  // cells are left out either way, though cell_count includes them.
  found.every_cell = cells_.size() <= shown_cells;
  for (const Cell& cell : cells_) {
    if (cell.cut) continue;
    if (found.every_cell || looks_like_column(cell.cell.text)) found.cells.push_back(cell.cell);
    // Close names are gathered even for cells that the list above leaves out.
    if (std::optional<std::string> closest = closest_name(cell.cell.text)) {
      found.closest.emplace_back(cell.cell, std::move(*closest));
    }
  }
  return found;
}

// The pointers gathered here point into cells_, which stays unchanged for the whole call. Each
// branch below either chooses the cells to read or fills missing, and the order of the branches
// settles which format wins when a header fits several.
std::variant<ListShape, HeaderProblem> HeaderScan::result(char separator, std::uint64_t line) const {
  // The cells read for each role, in the order they stand.
  std::array<std::vector<const Cell*>, column_role_count> named;
  for (const Cell& cell : cells_) {
    if (cell.meaning) named[static_cast<std::size_t>(cell.meaning->role)].push_back(&cell);
  }
  const auto has = [&](ColumnRole role) { return !named[static_cast<std::size_t>(role)].empty(); };
  // Returns a copy, so choose can move it while named keeps its own list.
  const auto cells_of = [&](ColumnRole role) { return named[static_cast<std::size_t>(role)]; };

  // The cells each Role may be read from.
  std::array<std::vector<const Cell*>, role_count> read;
  const auto choose = [&](Role role, std::vector<const Cell*> cells) { read[static_cast<std::size_t>(role)] = std::move(cells); };
  ListFormat format = ListFormat::receive_transmit;
  std::vector<ColumnRole> missing;
  if (location_first_) {
    // CHIRP's own columns alone.
    format = ListFormat::chirp;
    for (const ColumnRole role : {ColumnRole::frequency, ColumnRole::duplex, ColumnRole::offset}) {
      if (!has(role)) missing.push_back(role);
    }
    choose(Role::receive, cells_of(ColumnRole::frequency));
  } else if (has(ColumnRole::receive) && has(ColumnRole::transmit)) {
    // A transmit column of its own wins over a duplex and an offset.
    choose(Role::receive, cells_of(ColumnRole::receive));
    choose(Role::transmit, cells_of(ColumnRole::transmit));
  } else if ((has(ColumnRole::receive) || has(ColumnRole::frequency)) && has(ColumnRole::duplex) &&
             has(ColumnRole::offset)) {
    format = ListFormat::duplex;
    // A receive column's or the frequency's, in the order they stand.
    std::vector<const Cell*> receive;
    // Both roles feed Role::receive, so a header with one receive and one frequency column, plus
    // duplex and offset, ends up with two candidates and is reported as a duplicate below.
    for (const Cell& cell : cells_) {
      if (cell.meaning && (cell.meaning->role == ColumnRole::receive || cell.meaning->role == ColumnRole::frequency)) {
        receive.push_back(&cell);
      }
    }
    choose(Role::receive, std::move(receive));
  } else if (has(ColumnRole::receive)) {
    // Reached also when just one of duplex and offset stands beside the receive column; transmit
    // is then what is reported missing.
    missing = {ColumnRole::transmit};
  } else if (has(ColumnRole::transmit)) {
    missing = {ColumnRole::receive};
  } else {
    for (const ColumnRole role : {ColumnRole::frequency, ColumnRole::duplex, ColumnRole::offset}) {
      if (!has(role)) missing.push_back(role);
    }
    // At least one of the three is missing here, since a header with all of them took the duplex
    // branch. Lacking all three means that nothing usable was recognised.
    if (missing.size() == 3) return problem(HeaderProblem::Kind::no_columns, separator, line);
  }
  if (!missing.empty()) {
    HeaderProblem lacking = problem(HeaderProblem::Kind::missing_columns, separator, line);
    lacking.format = format;
    lacking.missing = std::move(missing);
    for (const Cell& cell : cells_) {
      // The CHIRP format does not read receive or transmit columns, so they are not listed as
      // found.
      if (cell.meaning && (format != ListFormat::chirp || cell.meaning->role != ColumnRole::receive) &&
          (format != ListFormat::chirp || cell.meaning->role != ColumnRole::transmit)) {
        lacking.found.emplace_back(cell.meaning->role, cell.cell);
      }
    }
    return lacking;
  }
  // Past the missing check, these formats have at least one duplex and one offset column. For
  // receive_transmit both stay unchosen, so repeated duplex columns there are no problem.
  if (format != ListFormat::receive_transmit) {
    choose(Role::duplex, cells_of(ColumnRole::duplex));
    choose(Role::offset, cells_of(ColumnRole::offset));
  }

  // Two columns that may be read for one thing leave it unknown which was meant.
  for (std::size_t k = 0; k < code_columns.size(); ++k) {
    if (codes_[k].size() < 2) continue;
    HeaderProblem twice = problem(HeaderProblem::Kind::duplicate, separator, line);
    twice.format = format;
    // Only the first two are named, even if more columns match.
    for (std::size_t i = 0; i < 2; ++i) twice.twice[i] = {codes_[k][i], std::string(code_columns[k])};
    return twice;
  }
  // Indexed by Role, so its order must match that enum. Two CHIRP frequency columns are therefore
  // reported under receive, with their own header names.
  constexpr std::array<ColumnRole, role_count> role_read = {ColumnRole::receive, ColumnRole::transmit,
                                                            ColumnRole::duplex, ColumnRole::offset};
  for (std::size_t k = 0; k < role_count; ++k) {
    if (read[k].size() < 2) continue;
    HeaderProblem twice = problem(HeaderProblem::Kind::duplicate, separator, line);
    twice.format = format;
    twice.role = role_read[k];
    for (std::size_t i = 0; i < 2; ++i) twice.twice[i] = {read[k][i]->cell.column, read[k][i]->name};
    return twice;
  }
  // True when exactly one of the two code columns is present; the problem names the one found
  // first and the absent one second.
  if (codes_[0].empty() != codes_[1].empty()) {
    HeaderProblem lone = problem(HeaderProblem::Kind::lone_code, separator, line);
    lone.format = format;
    const bool rx = !codes_[0].empty();
    lone.code_columns = {code_columns[rx ? 0 : 1], code_columns[rx ? 1 : 0]};
    return lone;
  }

  ListShape shape;
  shape.format = format;
  shape.cells = cells_.size();
  for (std::size_t k = 0; k < role_count; ++k) {
    if (read[k].empty()) continue;
    // The duplicate check leaves at most one cell per role, so the front one is the only one.
    const Cell& cell = *read[k].front();
    shape.columns[k] = cell.cell.column;
    shape.names[k] = cell.name;
    shape.units[k] = cell.meaning->unit;
    shape.entries[k] = cell.meaning->entries;
    // The cells a row needs to reach the furthest role column: columns 2 and 5 give 6. Code and
    // channel columns do not raise it.
    shape.row_cells = std::max(shape.row_cells, cell.cell.column + 1);
  }
  // Every path that gets this far has chosen a receive cell, so front is valid.
  const Cell& receive = *read[static_cast<std::size_t>(Role::receive)].front();
  // Exports in MHz leave a memory slot's receive cell empty, and a
  // receive-only channel's transmit cell; CHIRP's and Icom's channel
  // frequency is never empty.
  shape.empty_slots = receive.meaning->role == ColumnRole::receive && !receive.meaning->entries;
  shape.receive_only = format == ListFormat::receive_transmit && !shape.entries[static_cast<std::size_t>(Role::transmit)];
  // The format test must come first, because receive_transmit leaves the duplex list empty.
  if (format != ListFormat::receive_transmit) shape.duplex_off = read[static_cast<std::size_t>(Role::duplex)].front()->meaning->off;
  // The lone_code check ensures that the second list is filled whenever the first is.
  if (!codes_[0].empty()) shape.codes = std::array{codes_[0].front(), codes_[1].front()};
  for (const Cell& cell : cells_) {
    // The first channel name wins; later ones are ignored rather than reported as duplicates.
    if (cell.cut || !std::ranges::any_of(channel_names, [&](std::string_view n) { return same_name(cell.name, n); }))
      continue;
    shape.channel = cell.cell.column;
    break;
  }
  return shape;
}

}  // namespace zelvo::lists
