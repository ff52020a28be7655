// SPDX-License-Identifier: MIT
#include "boardgeometry.h"

#include "keycodes.h"

#include <cassert>

namespace rules {

int BoardGeometry::cellAt(int x, int y) const {
    // The grid lines belong to no cell. With boardOffset 40, top is 67 and bottom 190, so only y
    // from 68 to 189 passes.
    if (y <= top() || y >= bottom())
        return 0;
    if (x > gridLeft && x < line1)
        return 1;
    if (x > line1 && x < line2)
        return 2;
    if (x > line2 && x < gridRight)
        return 3;
    return 0;
}

QPoint BoardGeometry::digitPos(int cell) const {
    // The caller must rule out 0, which cellAt and cellForKey return for no cell: digitLeft has no
    // entry for it.
    assert(cell >= 1 && cell <= 3);
    return {digitLeft[static_cast<std::size_t>(cell - 1)], digitTop - boardOffset};
}

QPoint BoardGeometry::verdictPos(Verdict verdict, QPoint at) {
    return verdict == Verdict::Draw ? at - QPoint(drawShift, 0) : at;
}

int BoardGeometry::cellForKey(int virtualKey) {
    for (int cell = 1; cell <= 3; ++cell) {
        // Counts on consecutive key codes: Digit0 + 2 is the key for cell 2.
        if (virtualKey == toolkit::vk::Digit0 + cell || virtualKey == toolkit::vk::Numpad0 + cell)
            return cell;
    }
    return 0;
}

} // namespace rules
