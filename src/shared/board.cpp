#include "board.h"

#include "keys.h"
#include "windowcanvas.h"

namespace shared {
namespace {
const std::array<const char*, 5> fileNames{"knb0.bmp", "knb1.bmp", "knb2.bmp", "knb3.bmp",
                                           "knb4.bmp"};
} // namespace

void Pictures::loadAll() {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = std::make_unique<toolkit::Picture>();
        pictures_[i]->loadFromFile(QString::fromLatin1(fileNames[i]));
    }
}

const toolkit::Picture* Pictures::forVerdict(const QString& verdict) const {
    if (verdict == QLatin1String("="))
        return get(Draw);
    if (verdict == QLatin1String(">"))
        return get(Won);
    if (verdict == QLatin1String("<"))
        return get(Lost);
    if (verdict == QLatin1String("0"))
        return get(NoResult);
    return nullptr;
}

int BoardGeometry::cellAt(int x, int y) const {
    if (y <= gridTop - boardOffset || y >= gridBottom - boardOffset)
        return 0;
    if (x > gridLeft && x < line1)
        return 1;
    if (x > line1 && x < line2)
        return 2;
    if (x > line2 && x < gridRight)
        return 3;
    return 0;
}

QPoint BoardGeometry::verdictPos(const QString& verdict, QPoint at) {
    return verdict == QLatin1String("=") ? at - QPoint(drawShift, 0) : at;
}

int BoardGeometry::cellForKey(int virtualKey) {
    for (int cell = 1; cell <= 3; ++cell) {
        if (virtualKey == toolkit::vk::Digit0 + cell || virtualKey == toolkit::vk::Numpad0 + cell)
            return cell;
    }
    return 0;
}

void BoardGeometry::drawGrid(toolkit::WindowCanvas& canvas) const {
    const int top = gridTop - boardOffset;
    const int bottom = gridBottom - boardOffset;
    canvas.setPenColor(Qt::black);
    canvas.moveTo(gridLeft, top);
    canvas.lineTo(gridRight, top);
    canvas.lineTo(gridRight, bottom);
    canvas.moveTo(gridLeft, bottom);
    canvas.lineTo(gridRight, bottom);
    canvas.moveTo(gridLeft, top);
    canvas.lineTo(gridLeft, bottom);
    canvas.moveTo(line1, top);
    canvas.lineTo(line1, bottom);
    canvas.moveTo(line2, top);
    canvas.lineTo(line2, bottom);
}

void BoardGeometry::drawDigits(toolkit::WindowCanvas& canvas, const QString& pick) const {
    for (int cell = 1; cell <= 3; ++cell) {
        const QString digit = QString::number(cell);
        const QPoint at = digitPos(cell);
        canvas.textOut(at.x(), at.y(), pick == digit ? digit : QStringLiteral("  "));
    }
}

void BoardGeometry::drawVerdict(toolkit::WindowCanvas& canvas, const Pictures& pictures,
                                const QString& verdict, QPoint at) {
    if (const toolkit::Picture* picture = pictures.forVerdict(verdict)) {
        const QPoint corner = verdictPos(verdict, at);
        canvas.draw(corner.x(), corner.y(), *picture);
    }
}

} // namespace shared
