// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace pair {

// The digit-text conversions the message codec rests on: decimal, binary and
// octal numbers held as digit characters, most significant first, and turned
// into one another without integer arithmetic on the whole value. Inputs and
// results pass through the four texts below, as the codec expects.
//
// Every routine is exact for digit texts of any length: sodin3 halves the
// decimal text itself, sdva3 doubles and adds decimal texts, so neither is
// held to the 32-bit range. A text that sodin3 or sadd5_ cannot read as a
// decimal number is refused with toolkit::ConversionError, as the integer
// conversion would refuse it.
class DigitStrings {
public:
    std::string convText = "0", workText, addText, sumText;

    // Decimal to binary, for the outgoing message: convText (blanks around it
    // ignored) becomes binary digits in convText and workText, "0" for zero.
    // Overwrites addText and sumText with working values.
    void sodin3();

    // Binary to octal, for the outgoing message: convText becomes octal digits
    // in convText and workText, the empty text for zero.
    void sp2v8();

    // Octal to binary, for a received message: convText becomes binary digits
    // in workText (empty for zero); convText keeps them with their leading
    // zeros. Anything but an octal digit, a minus sign included, is skipped.
    void sp8v2();

    // Binary to decimal, for a received message: convText (blanks around it
    // ignored) becomes decimal digits in convText and workText, the empty text
    // for zero. Every character but "0" counts as a one bit. Each one bit is
    // added through sadd5_, which overwrites addText and sumText.
    void sdva3();

    // Decimal addition behind sdva3: sumText := convText + addText (blanks
    // around them ignored and removed from both, leading zeros allowed, empty
    // counts as zero), the empty text for a zero sum.
    void sadd5_();
};

} // namespace pair
