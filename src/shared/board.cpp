// SPDX-License-Identifier: MIT
#include "board.h"

#include "datafolder.h"
#include "windowcanvas.h"

namespace shared {
namespace {
// The order is part of the contract: loadAll puts entry i into slot i, which callers read through
// Pictures::Index, so knb2.bmp must stay third to be found as Won.
const std::array<const char*, 5> fileNames{"knb0.bmp", "knb1.bmp", "knb2.bmp", "knb3.bmp",
                                           "knb4.bmp"};
} // namespace

void Pictures::loadAll(const QString& folder) {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // The slot is filled before loading, so a throw from loadFromFile leaves an empty picture
        // here and null pointers in the later slots.
        pictures_[i] = std::make_unique<toolkit::Picture>();
        pictures_[i]->loadFromFile(dataPath(folder, QString::fromLatin1(fileNames[i])));
    }
}

const toolkit::Picture* Pictures::forVerdict(rules::Verdict verdict) const {
    // The number indexes the array unchecked, so it must stay within 0 to 4.
    return get(static_cast<Index>(rules::BoardGeometry::verdictPicture(verdict)));
}

void drawGrid(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry) {
    using G = rules::BoardGeometry;
    const int top = geometry.top();
    const int bottom = geometry.bottom();
    canvas.setPenColor(Qt::black);
    canvas.moveTo(G::gridLeft, top);
    canvas.lineTo(G::gridRight, top);
    // Continues from the top right corner where the previous line ended, so no moveTo is needed.
    // With a boardOffset of 10 this edge runs from y 97 to 220.
    canvas.lineTo(G::gridRight, bottom);
    canvas.moveTo(G::gridLeft, bottom);
    canvas.lineTo(G::gridRight, bottom);
    canvas.moveTo(G::gridLeft, top);
    canvas.lineTo(G::gridLeft, bottom);
    canvas.moveTo(G::line1, top);
    canvas.lineTo(G::line1, bottom);
    canvas.moveTo(G::line2, top);
    canvas.lineTo(G::line2, bottom);
}

void drawDigits(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry,
                rules::Move pick) {
    for (int cell = 1; cell <= 3; ++cell) {
        const rules::Point at = geometry.digitPos(cell);
        // The two spaces overwrite a digit drawn earlier; skipping the cell would leave the former
        // pick visible beside the new one.
        canvas.textOut(at.x, at.y,
                       rules::moveForDigit(cell) == pick ? QString::number(cell)
                                                         : QStringLiteral("  "));
    }
}

void drawDigitsOnNewBoard(toolkit::WindowCanvas& canvas, const rules::BoardGeometry& geometry,
                          rules::Move pick) {
    if (pick != rules::Move::None)
        drawDigits(canvas, geometry, pick);
}

void drawVerdict(toolkit::WindowCanvas& canvas, const Pictures& pictures, rules::Verdict verdict,
                 QPoint at) {
    // Null covers only a picture never created; one that failed to load still reaches draw, empty.
    if (const toolkit::Picture* picture = pictures.forVerdict(verdict)) {
        const rules::Point corner = rules::BoardGeometry::verdictPos(verdict, {at.x(), at.y()});
        canvas.draw(corner.x, corner.y, *picture);
    }
}

} // namespace shared
