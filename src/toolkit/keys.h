// SPDX-License-Identifier: MIT
#pragma once

#include "keycodes.h"

class QKeyEvent;

namespace toolkit {

// Maps a key event to its key code by the physical key, so that Shift+1 is
// still the key 1 whatever the layout makes of it. Number-pad keys with Num
// Lock off and keys the games never test give 0.
int virtualKey(const QKeyEvent& event);

// The same, told whether the platform's scan codes are evdev codes plus 8
// (X11 and Wayland), which identify the digit row by position.
int virtualKey(const QKeyEvent& event, bool evdevScanCodes);

} // namespace toolkit
