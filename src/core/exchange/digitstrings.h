// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pair {

// The digit-text conversions the message codec rests on: decimal, binary and
// octal numbers held as digit characters, most significant first, and turned
// into one another without integer arithmetic on the whole value, so none is
// held to the 32-bit range. Each takes its input text and returns its result;
// nothing is kept between calls.
//
// A text that decimalToBinary or addDecimal cannot read as a decimal number
// is refused with core::ConversionError, as the integer conversion would
// refuse it.

// Decimal to binary, for the outgoing message: the decimal text (blanks and
// control characters around it ignored, leading zeros allowed) as binary
// digits, "0" for zero.
std::string decimalToBinary(const std::string& decimal);

// Binary to octal, for the outgoing message: the binary text, "0"-padded in
// front to whole groups of three, as octal digits without leading zeros, the
// empty text for zero. A group holding anything but "0" and "1" adds no
// digit.
std::string binaryToOctal(const std::string& bits);

// Every octal digit of the text as its three binary digits, leading zeros
// kept; anything but an octal digit, a minus sign included, is skipped.
std::string octalDigitsToBits(const std::string& octal);

// Octal to binary, for a received message: octalDigitsToBits without its
// leading zeros, the empty text for zero.
std::string octalToBinary(const std::string& octal);

// Binary to decimal, for a received message: the binary text (blanks and
// control characters around it ignored) as decimal digits, the empty text for
// zero. Every character but "0" counts as a one bit.
std::string binaryToDecimal(const std::string& bits);

// Decimal addition behind binaryToDecimal: first + second (blanks and control
// characters around each ignored, leading zeros allowed, the empty text
// counting as zero), the empty text for a zero sum.
std::string addDecimal(const std::string& first, const std::string& second);

} // namespace pair
