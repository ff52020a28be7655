// SPDX-License-Identifier: MIT
#pragma once

// How fuzz_pairwindows reads its input, shared with makecorpus, which writes
// seed inputs in the same form.
//
// The input starts with headerBytes: eight bytes that seed the clock the
// windows' generators read, and a byte that sets up the fresh match played
// after the actions (which window plays Player 1, both moves, and whether
// it is played fair). Then
// come the actions, each an action byte followed by its argument bytes; an
// input that ends early reads zeros.

#include <cstdint>
#include <string>

namespace pairactions {

constexpr std::size_t seedBytes = 8;
constexpr std::size_t headerBytes = seedBytes + 1;
// Actions past this many are not played, so that every input runs briefly.
constexpr int maxActions = 96;

// The final match: bit 0 makes window 1 Player 1; bits 1-2 and 3-4 give
// Player 1's and Player 2's moves (1 + value % 3); bit 5 plays it fair.
constexpr std::uint8_t finalMatch(int player1Window, int move1, int move2, bool fair = false) {
    return static_cast<std::uint8_t>(player1Window | (move1 - 1) << 1 | (move2 - 1) << 3 |
                                     (fair ? 1 : 0) << 5);
}

// The action byte: the window acted on (0 or 1) in bit 0, the action above
// it (modulo opCount).
enum Op : std::uint8_t {
    Role,   // arg: bit 0 picks " Игрок 2" instead of " Игрок 1"; a click on it
    Button, // arg % 3: a click on the count, match or help button
    Key,    // arg % keyCount: a key pressed on the window, at its focused control
    Mouse,  // args x, y (each of 256 steps across the window), button (% 3): a click
    Type,   // args: box (bits 0-1), clear first (bit 2); length (% 10); that many
            // characters, each byte % 16 into typedCharacters
    Paste,  // args: box (bits 0-1), clear first (bit 2); length (% 16); that many
            // bytes as UTF-8, pasted with Ctrl+V
    Carry,  // arg: into the half box (bit 0) or the receive box, clear first
            // (bit 1), then (bits 2-3) nothing, Enter or the count button
    BoxKey, // arg: box (bits 0-1); key (bits 2-3 % 3): Return, Enter on the pad, Esc
    Fair,   // no arg: a click on the fair-play check box
    opCount
};

constexpr std::uint8_t action(int window, Op op) {
    return static_cast<std::uint8_t>(op << 1 | window);
}

enum ButtonIndex { CountButton, MatchButton, HelpButton };
enum BoxIndex { SendBox, ReceiveBox, OwnHalfBox, PeerHalfBox };

enum KeyIndex {
    Digit1,
    Digit2,
    Digit3,
    Pad1,
    Pad2,
    Pad3,
    Digit0,
    Digit4,
    Digit9,
    ReturnKey,
    PadEnter,
    EscapeKey,
    SpaceKey,
    TabKey,
    BackspaceKey,
    LetterA,
    keyCount
};

inline const std::string typedCharacters = "0123456789 -+x.5";

enum CarryThen { ThenNothing, ThenEnter, ThenCount };
constexpr std::uint8_t carry(bool intoHalfBox, bool clearFirst, CarryThen then) {
    return static_cast<std::uint8_t>((intoHalfBox ? 1 : 0) | (clearFirst ? 2 : 0) | then << 2);
}

enum BoxKeyIndex { BoxReturn, BoxPadEnter, BoxEscape };
constexpr std::uint8_t boxKey(BoxIndex box, BoxKeyIndex key) {
    return static_cast<std::uint8_t>(box | key << 2);
}

} // namespace pairactions
