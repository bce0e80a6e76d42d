#include "commands.hpp"
#include "entry_code.hpp"
#include "exit_status.hpp"

namespace zelvo::cli {

int code_pair(const std::string& rx, const std::string& tx, Writer& out, Writer& err) {
  int status = exit_ok;
  // The two entries are coded independently, as one press of the button.
  for (const auto& [entry, kind] : {std::pair{&rx, Kind::receive}, std::pair{&tx, Kind::transmit}}) {
    const EntryCode code = code_entry(*entry, kind);
    out << code.code << '\n';
    if (code.why) {
      err.put(*code.why + '\n');
      status = exit_refused;
    }
  }
  return status;
}

}  // namespace zelvo::cli
