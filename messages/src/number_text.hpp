#pragma once

#include <string>

// A double's shortest digits, those that read back as the same double, laid
// out as std::to_chars lays them out.
namespace zelvo::messages {

// With no format given: fixed or scientific (at least two exponent digits),
// whichever is shorter, fixed on a tie. So 430024.5, 1e+15, 1e-04,
// 123456789012345683968, -0.
std::string shortest_number(double value);

// In fixed form, however long: 430024.5, 1000000000000000, 0.0001.
std::string plain_number(double value);

// Both write a whole number in fixed form with its exact digits, which past
// 2^53 are not always the shortest digits followed by zeros.

}  // namespace zelvo::messages
