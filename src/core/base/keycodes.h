// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// The key codes the games test: the digit row, the number pad with Num Lock
// on, Enter and Esc. Plain numbers, so that the rules (the board's cell for a
// key) can name keys without knowing Qt's key events; the toolkit maps Qt's
// key events to them (keys.h).
namespace vk {
constexpr int Return = 0x0D;
constexpr int Escape = 0x1B;
constexpr int Digit0 = 0x30;  // 0x30 + d for the digit row
constexpr int Numpad0 = 0x60; // 0x60 + d for the number pad with Num Lock on
} // namespace vk

} // namespace toolkit
