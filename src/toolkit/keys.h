#pragma once

class QKeyEvent;

namespace toolkit {

// The old virtual-key codes that the game code tests.
namespace vk {
constexpr int Return = 0x0D;
constexpr int Escape = 0x1B;
constexpr int Digit0 = 0x30;  // 0x30 + d for the digit row
constexpr int Numpad0 = 0x60; // 0x60 + d for the number pad with Num Lock on
} // namespace vk

// Maps a key event to its virtual-key code by the physical key, so that
// Shift+1 is still the key 1 whatever the layout makes of it. Number-pad keys
// with Num Lock off and keys the games never test give 0.
int virtualKey(const QKeyEvent& event);

// The same, told whether the platform's scan codes are evdev codes plus 8
// (X11 and Wayland), which identify the digit row by position.
int virtualKey(const QKeyEvent& event, bool evdevScanCodes);

} // namespace toolkit
