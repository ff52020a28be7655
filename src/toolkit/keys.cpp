// SPDX-License-Identifier: MIT
#include "keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace toolkit {
namespace {

// On X11 and Wayland the native scan code is the evdev code plus 8: the digit
// row runs from 10 ("1") to 19 ("0") on every layout.
int digitRowFromScanCode(const QKeyEvent& event) {
    const quint32 code = event.nativeScanCode();
    // Code 10 gives 0x31, the key 1, and code 18 gives 0x39, the key 9; 0 comes after 9 on the row
    // and needs its own case.
    if (code >= 10 && code <= 18)
        return vk::Digit0 + static_cast<int>(code - 9);
    if (code == 19)
        return vk::Digit0;
    return 0;
}

} // namespace

int virtualKey(const QKeyEvent& event) {
    static const bool evdevCodes =
        QGuiApplication::platformName() == QLatin1String("xcb") ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return virtualKey(event, evdevCodes);
}

int virtualKey(const QKeyEvent& event, bool evdevScanCodes) {
    const int key = event.key();
    // Tested first because Qt gives pad digits the same key values as the row: pad 5 must become
    // 0x65, not 0x35.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return vk::Numpad0 + (key - Qt::Key_0);
        if (key == Qt::Key_Enter)
            return vk::Return;
        return 0;
    }
    // The scan code goes before the key value, since Shift+1 may arrive as an exclamation mark but
    // still has scan code 10.
    if (evdevScanCodes) {
        if (const int digit = digitRowFromScanCode(event))
            return digit;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return vk::Digit0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    default:
        return 0;
    }
}

} // namespace toolkit
