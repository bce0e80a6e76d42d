#include "number_text.hpp"

#include <cstdlib>

// Should fmt find a fault, it ends the program rather than build an
// exception. Numbers are never grouped, yet fmt's float writer asks the
// C++ library's locale for a separator unless told there is none: up to
// fmt 10 (before base.h) by a fixed separator, from fmt 11.1 by
// FMT_USE_LOCALE, which changes a type that fmt's compiled library shares,
// so only where all of fmt is compiled here. Both keep the library's
// exceptions and locales out of the Windows program; with fmt 10 and
// neither, its locales made zelvo-code.exe 851 KiB instead of 105.
#define FMT_THROW(error) std::abort()
#if !__has_include(<fmt/base.h>)
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#elif defined(FMT_HEADER_ONLY)
#define FMT_USE_LOCALE 0
#endif
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zelvo::messages {

namespace {

// The most digits a double's shortest form has is 17.
constexpr std::size_t longest = 32;

// A finite double's shortest digits: value = ±d.ddd × 10^exponent.
struct Decimal {
  bool negative = false;
  char digits[longest] = {};
  int count = 0;  // none for zero
  int exponent = 0;
};

// fmt's shortest form ("{}"), fixed or scientific by fmt's own choice:
// -ddd.ddd or -d.ddde±dd, the sign only when negative, at most 24
// characters (-2.2250738585072014e-308) and 17 digits, read back as digits
// and a power of ten. Only fmt's public API, so that every fmt from
// Debian 12's 9.1 on builds it; its writers of both layouts cost the web
// page's list module about 2 KB gzipped over fmt's internal digits.
Decimal shortest_decimal(double value) {
  fmt::memory_buffer buffer;
  fmt::format_to(fmt::appender(buffer), FMT_COMPILE("{}"), value);
  const char* const text = buffer.data();
  const char* const end = text + buffer.size();
  Decimal decimal;
  const char* p = text;
  decimal.negative = *p == '-';
  if (decimal.negative) ++p;
  int exponent = -1;
  bool after_point = false;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
    } else if (decimal.count == 0 && *p == '0') {
      if (after_point) --exponent;
    } else {
      decimal.digits[decimal.count++] = *p;
      if (!after_point) ++exponent;
    }
  }
  if (p != end) {
    const char* power = p + 1;
    if (*power == '+') ++power;
    int shift = 0;
    std::from_chars(power, end, shift);
    exponent += shift;
  }
  while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0') --decimal.count;
  decimal.exponent = exponent;
  return decimal;
}

// A whole number's exact digits. Up to 2^53 these are its shortest digits
// followed by zeros; past it they need not be. It is m × 2^k, m < 2^53:
// m in base 10^9, doubled k times over, 32 doublings at a time.
std::string whole_number(double value) {
  int k = 0;
  const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &k), 53));
  k -= 53;
  if (k <= 0) return std::to_string(static_cast<std::uint64_t>(value));
  constexpr std::uint64_t billion = 1'000'000'000;
  std::uint32_t limbs[40] = {};  // 2^1024 has 309 digits
  std::size_t used = 0;
  for (std::uint64_t rest = m; rest > 0; rest /= billion) limbs[used++] = static_cast<std::uint32_t>(rest % billion);
  while (k > 0) {
    const int shift = std::min(k, 32);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < used; ++i) {
      const std::uint64_t x = (std::uint64_t{limbs[i]} << shift) + carry;
      limbs[i] = static_cast<std::uint32_t>(x % billion);
      carry = x / billion;
    }
    for (; carry > 0; carry /= billion) limbs[used++] = static_cast<std::uint32_t>(carry % billion);
    k -= shift;
  }
  std::string digits = std::to_string(limbs[used - 1]);
  for (std::size_t i = used - 1; i-- > 0;) {
    const std::string limb = std::to_string(limbs[i]);
    digits.append(9 - limb.size(), '0') += limb;
  }
  return digits;
}

int decimal_digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Without the sign, which both forms have.
int fixed_length(const Decimal& d) {
  const int n = d.count;
  const int e = d.exponent;
  return n == 0 ? 1 : e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n + 1 - e;
}

std::string fixed(const Decimal& d, double value) {
  std::string out = d.negative ? "-" : "";
  const int n = d.count;
  const int e = d.exponent;
  if (n == 0) return out + "0";
  if (e >= n - 1) return out + whole_number(std::abs(value));
  if (e >= 0) return out.append(d.digits, d.digits + e + 1).append(".").append(d.digits + e + 1, d.digits + n);
  return out.append("0.").append(static_cast<std::size_t>(-e - 1), '0').append(d.digits, d.digits + n);
}

// inf, -inf, nan, -nan: the same words in both.
std::string words(double value) {
  return std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "nan" : "inf");
}

}  // namespace

std::string shortest_number(double value) {
  if (!std::isfinite(value)) return words(value);
  const Decimal d = shortest_decimal(value);
  const int n = d.count;
  const int e = d.exponent;
  const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + std::max(2, decimal_digits(std::abs(e)));
  if (n == 0 || scientific_length >= fixed_length(d)) return fixed(d, value);
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (n > 1) (out += '.').append(d.digits + 1, d.digits + n);
  out += e < 0 ? "e-" : "e+";
  if (std::abs(e) < 10) out += '0';
  return out += std::to_string(std::abs(e));
}

std::string plain_number(double value) {
  if (!std::isfinite(value)) return words(value);
  // Most numbers in messages are whole kHz: their digits at once.
  if (std::abs(value) < 0x1p53 && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return fixed(shortest_decimal(value), value);
}

}  // namespace zelvo::messages
