#pragma once

#include <string>
#include <string_view>

// The two digit-text procedures the frequency code is made of. They work on
// texts of digits rather than on integers because the code depends on
// exactly how they do it.
namespace zelvo {

// The binary digit text of stra, most significant digit first. Each pass
// rounds to the nearest whole number (halves to even), so a fraction is
// rounded away on the first pass: bin(15399.98) == bin(15400). Empty for
// stra of 0 or less, and for a number that rounds outside 32 bits.
std::u16string bin(double stra);

// The decimal text ("0" to "15") of the nibble text stra (four binary
// digits, most significant first) read with its bit order reversed:
// fz(u"0011") == u"12". Another text gives whatever the same sum makes of
// it, never undefined behaviour.
std::u16string fz(std::u16string_view stra);

}  // namespace zelvo
