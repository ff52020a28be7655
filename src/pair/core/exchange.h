// SPDX-License-Identifier: MIT
#pragma once

#include "codec.h"
#include "digitstrings.h"
#include "matchkey.h"
#include "random.h"

#include <string>

namespace pair {

// What one pairtoss copy keeps for the exchange with the other copy: its key
// half and the match key, the message counter, and the scratch of building
// and reading message numbers. Each window owns one; nothing is shared
// between two of them but what the caller passes in.
class Exchange {
public:
    explicit Exchange(toolkit::Random& random) : random_(random) {}

    DigitStrings digits;
    int msgCount = 0;   // every message built or received; never reset
    int ownHalf = 0;    // the drawn half until zwb14, the match key after it
    int peerHalf = 0;   // the typed half of the other player
    int noiseDigit = 0; // of the message being built or read
    int decodeFailed = 0;
    std::string moveDigit = "0"; // the local pick "1".."3", set before zwb11

    // Scratch of the codec, kept between calls only for inspection.
    std::string counterText;       // substituted counter field
    std::string moveCode = "0";    // encoded move digit
    std::string bodyText = "0";    // noise digit, move code, counter field
    std::string plainText = "0";   // the plain number, in decimal
    std::string decodedMove = "0"; // "1".."3", or empty when the code fits no column

    int matchKey() const { return ownHalf; }

    // Draws this copy's key half, 1000..9999, for the player to send.
    void zwb13();

    // Combines the own half and the typed half into the match key (kept in
    // ownHalf). Role "5" puts the own half first, any other role the typed
    // one, so both copies of a match get the same key. Throws
    // std::out_of_range for a half outside -999..9999.
    void zwb14(const std::string& role);

    // Builds the eight-digit number that carries the local pick (moveDigit)
    // into digits.workText.
    void zwb11(const std::string& role);

    // Counts the message and makes its substituted counter field.
    void zwb00();

    // Draws the noise digit and hides the local pick behind it. Throws
    // std::invalid_argument when moveDigit is not a move.
    void zwb01();

    // Checks and reads the other player's number from digits.workText (the
    // trimmed digits of the receive box). Counts it in msgCount and roundNo
    // whatever comes of it. An accepted move goes to move2 on Player 1's copy
    // (role "5") and to move1 on Player 2's; a rejected number sets
    // decodeFailed and says why. An empty workText throws
    // toolkit::ConversionError, as the integer conversion does.
    DecodeResult zwb12(const std::string& role, int& roundNo, int& move1, int& move2);

    // Takes the accepted plain number apart: its noise digit and move code.
    void zbwb00();

    // Turns the move code back into the other player's move, by the column
    // of the noise digit's class.
    void zwb02();

private:
    DecodeResult failed(DecodeResult result);

    toolkit::Random& random_;
};

} // namespace pair
