/*
 * Writes a CSV line with both codes for each step of the band, stopping early once the writer has
 * failed.
 */
#include <cstdint>
#include <string>

#include "commands.hpp"
#include "entry_code.hpp"
#include "exit_status.hpp"
#include "zelvo/encode.hpp"

namespace zelvo::cli {

int code_table(Writer& out) {
  out << "khz,rx_code,tx_code\n";
  for (std::int32_t khz = band_low_khz; khz <= band_high_khz && !out.failed(); khz += step_khz) {
    const std::string entry = std::to_string(khz);
    out << entry << ',' << code_entry(entry, Kind::receive).code << ',' << code_entry(entry, Kind::transmit).code
        << '\n';
  }
  // Returned after a failed write too: run's flush decides that status.
  return exit_ok;
}

}  // namespace zelvo::cli
