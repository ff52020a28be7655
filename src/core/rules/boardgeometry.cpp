// SPDX-License-Identifier: MIT
#include "boardgeometry.h"

#include "boardtexts.h"
#include "jsonwriter.h"
#include "keycodes.h"

#include <cassert>
#include <initializer_list>

namespace rules {

// Maps a point to cell 1, 2 or 3, or to 0 when it hits none. The comparisons are strict, so a
// point exactly on the border or on a dividing line belongs to no cell.
int BoardGeometry::cellAt(int x, int y) const {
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

// The area inside a cell's lines, matching the points cellAt accepts. With edges at 10 and 50, x
// is 11 and the width 39, which covers 11 to 49. The cell must be 1 to 3, so a 0 from cellAt has
// to be filtered out first.
Rect BoardGeometry::cellRect(int cell) const {
    assert(cell >= 1 && cell <= 3);
    static constexpr std::array<int, 4> edges{gridLeft, line1, line2, gridRight};
    const int left = edges[static_cast<std::size_t>(cell - 1)];
    const int right = edges[static_cast<std::size_t>(cell)];
    return {left + 1, top() + 1, right - left - 1, bottom() - top() - 1};
}

Point BoardGeometry::digitPos(int cell) const {
    assert(cell >= 1 && cell <= 3);
    return {digitLeft[static_cast<std::size_t>(cell - 1)], digitTop - boardOffset};
}

// Only a draw moves, by drawShift to the left; the other verdicts stay at the given point.
Point BoardGeometry::verdictPos(Verdict verdict, Point at) {
    return verdict == Verdict::Draw ? Point{at.x - drawShift, at.y} : at;
}

int BoardGeometry::verdictPicture(Verdict verdict) {
    switch (verdict) {
    case Verdict::Lost:
        return 1;
    case Verdict::Won:
        return 2;
    case Verdict::Draw:
        return 3;
    case Verdict::None:
        break;
    }
    // Reached for None, and for a value outside the enumeration.
    return 4;
}

// Counts on the codes of 1 to 3 following Digit0 and Numpad0 in order. Zero itself gives 0, like a
// key that picks no cell.
int BoardGeometry::cellForKey(int virtualKey) {
    for (int cell = 1; cell <= 3; ++cell) {
        if (virtualKey == toolkit::vk::Digit0 + cell || virtualKey == toolkit::vk::Numpad0 + cell)
            return cell;
    }
    return 0;
}

namespace {

std::string numbers(std::initializer_list<int> values) {
    std::string out = "[";
    for (const int value : values) {
        // A length above 1 means a number already follows the bracket: 3 and 4 give "[3,4]", an
        // empty list "[]".
        if (out.size() > 1)
            out += ',';
        out += std::to_string(value);
    }
    return out + "]";
}

std::string pointOf(Point p) {
    return numbers({p.x, p.y});
}

} // namespace

std::string boardLayoutJson(const BoardGeometry& geometry, Point verdictPlace,
                            const texts::Language& language) {
    using G = BoardGeometry;
    std::string cells = "[";
    for (int cell = 1; cell <= 3; ++cell) {
        const Rect r = geometry.cellRect(cell);
        if (cell > 1)
            cells += ',';
        cells += core::JsonWriter()
                     .number("cell", cell)
                     .json("rect", numbers({r.x, r.y, r.width, r.height}))
                     .json("digit", pointOf(geometry.digitPos(cell)))
                     .text("name", text::cellName(moveForDigit(cell), language))
                     .done();
    }
    cells += "]";
    // Resolved once, so that the verdicts below all start from the same point and only the draw's
    // differs.
    const Point place = geometry.verdictPlace(verdictPlace);
    core::JsonWriter verdicts;
    for (const Verdict verdict : {Verdict::None, Verdict::Draw, Verdict::Won, Verdict::Lost})
        verdicts.json(verdictWord(verdict), core::JsonWriter()
                                                .number("picture", G::verdictPicture(verdict))
                                                .json("at", pointOf(G::verdictPos(verdict, place)))
                                                .text("name", text::verdictName(verdict, language))
                                                .done());
    return core::JsonWriter()
        .json("picture", pointOf(geometry.picturePos()))
        .json("grid", numbers({G::gridLeft, geometry.top(), G::gridRight, geometry.bottom()}))
        .json("lines", numbers({G::line1, G::line2}))
        .json("cells", cells)
        .json("verdicts", verdicts.done())
        .done();
}

} // namespace rules
