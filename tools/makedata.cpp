// SPDX-License-Identifier: MIT
// makedata: draws the board and verdict pictures and the two game icons
// (pairtoss's also as a maskable icon for a phone's home screen), and
// converts the help texts.
// Usage: makedata <output-dir>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringEncoder>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Paints each picture with a QPainter into a QImage and writes it to the output directory, along
// with the re-encoded help texts. The shape helpers at the top (smooth outline, soft shadow,
// gloss) serve the board, the verdicts and the icons alike, and the board's rock is drawn again,
// scaled up, in one of the icons. Drawing functions take coordinates in their own small frame, and
// their callers place them by moving and scaling the painter; several leave their last pen and
// brush set, so the next step sets its own. Nothing is random, so the same build draws the same
// shapes on each run. The entry point at the end tries each output in turn, goes on after a
// failure and reports it in the exit status.
const QColor windowSilver(0xC0, 0xC0, 0xC0);
constexpr double pi = 3.14159265358979323846;

// Closed smooth outline through the midpoints of a polygon's sides.
QPainterPath smoothClosed(const std::vector<QPointF>& corners) {
    // Each corner serves as the control point of a quadratic curve between the middles of its two
    // sides. Neighbouring curves meet at a side's middle with the same direction, which is what
    // makes the outline smooth. The curve bends towards the corners without touching them, so the
    // shape comes out a little smaller than the polygon. The list must not be empty, because
    // indices are taken modulo its size.
    QPainterPath path;
    const size_t count = corners.size();
    // Side i runs from corner i to the next one, and the modulo joins the last corner to the
    // first: with 11 corners, side 10 lies between corner 10 and corner 0.
    auto sideMiddle = [&](size_t i) {
        return (corners[i % count] + corners[(i + 1) % count]) / 2.0;
    };
    // Starting in the middle of the closing side puts the start exactly where the last curve of
    // the loop ends, so closing the path adds no straight piece.
    path.moveTo(sideMiddle(count - 1));
    for (size_t i = 0; i < count; ++i)
        path.quadTo(corners[i], sideMiddle(i));
    path.closeSubpath();
    return path;
}

// Soft shadow: a stack of faint copies of the shape, growing outwards.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int spread, int alpha) {
    // The copies lie on top of each other, so the shadow is darkest under the shape and thins out
    // towards its rim. With spread 3 and alpha 90 there are four copies of alpha 22 (integer
    // division), which together cover about 30 % where all overlap. An alpha smaller than spread +
    // 1 divides to 0 and gives no shadow. Call this before painting the shape itself, or the
    // shadow darkens it.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = spread; i >= 0; --i) {
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so half its width falls outside: for i = 3 a width
        // of 6 makes the shape grow by 3 units. The units are the painter's current ones, so a
        // shadow scales with its picture.
        stroker.setWidth(2.0 * i);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath grown = shape.united(stroker.createStroke(shape));
        p.setBrush(QColor(0, 0, 0, alpha / (spread + 1)));
        p.drawPath(grown.translated(offset));
    }
    p.restore();
}

// The light spot sits a tenth of the cell's height above the middle. In the rock cell, 109 by 123,
// the radius is 92.65 and the bottom corners are about 91.7 away from the spot, so they come out
// almost in the pure edge colour.
void cellBackground(QPainter& p, const QRectF& cell, QColor centre, QColor edge) {
    QRadialGradient shade(cell.center() + QPointF(0, -cell.height() * 0.1), cell.width() * 0.85);
    shade.setColorAt(0.0, centre);
    shade.setColorAt(1.0, edge);
    p.fillRect(cell, shade);
}

// Board: rock, scissors and paper in three cells.

void drawRock(QPainter& p, QPointF centre) {
    // Offsets from the centre, y downwards, for a stone at most 78 wide and 61 high. Callers that
    // want another size scale the painter (1.1 on the board, 1.5 in the large icon) so that the
    // facets, specks and line widths below grow along with the body.
    const std::vector<QPointF> shape = {
        {-38, 16}, {-37, -4}, {-25, -23}, {-6, -31}, {15, -29}, {31, -19},
        {40, 0},   {38, 19},  {22, 29},   {-4, 30},  {-27, 29},
    };
    std::vector<QPointF> corners;
    for (const QPointF& corner : shape)
        corners.push_back(centre + corner);
    const QPainterPath body = smoothClosed(corners);

    // ground shadow
    p.setPen(Qt::NoPen);
    {
        QRadialGradient shade(centre + QPointF(3, 29), 42);
        shade.setColorAt(0.0, QColor(60, 50, 30, 110));
        shade.setColorAt(1.0, QColor(60, 50, 30, 0));
        p.save();
        // Squashes the round gradient to a flat ellipse, 42 by about 9.2, around its own centre.
        // The two moves around the scaling keep that centre in place; scaling alone would also
        // pull the shadow towards the painter's origin.
        p.translate(centre + QPointF(3, 29));
        p.scale(1.0, 0.22);
        p.translate(-(centre + QPointF(3, 29)));
        p.setBrush(shade);
        p.drawEllipse(centre + QPointF(3, 29), 42, 42);
        p.restore();
    }

    // The focal point lies up and to the left of the gradient's centre, so the brightest stone
    // faces the same side as the glossy spot added later.
    QRadialGradient shade(centre + QPointF(-12, -16), 58, centre + QPointF(-14, -18));
    shade.setColorAt(0.0, QColor(0xF2, 0xF1, 0xEC));
    shade.setColorAt(0.35, QColor(0xB9, 0xB7, 0xB0));
    shade.setColorAt(0.75, QColor(0x82, 0x80, 0x7A));
    shade.setColorAt(1.0, QColor(0x55, 0x53, 0x4F));
    p.setBrush(shade);
    p.drawPath(body);

    // The shading, facets and specks from here to the matching restore may run past the stone,
    // since the clip trims them to the body. The two faces rely on this: their outer corners lie
    // well outside the outline.
    p.save();
    p.setClipPath(body);
    // darker underside
    QLinearGradient under(centre + QPointF(0, 8), centre + QPointF(0, 32));
    under.setColorAt(0.0, QColor(40, 38, 35, 0));
    under.setColorAt(1.0, QColor(40, 38, 35, 110));
    p.fillRect(QRectF(centre.x() - 40, centre.y() + 8, 80, 26), under);

    // facets: a lit top face and a shaded right face, split by chipped ridges
    const QPointF ridgeTop[] = {{-31, -5}, {-20, -2}, {-9, -5}, {3, -6}, {14, -13}};
    // Begins at the point where the top ridge ends, (14, -13), so the two lists form one unbroken
    // line when they are joined further down. Move that point in both lists together.
    const QPointF ridgeSide[] = {{14, -13}, {19, -1}, {16, 9}, {18, 19}, {12, 31}};
    QPainterPath top;
    top.moveTo(centre + ridgeTop[0]);
    for (const QPointF& corner : ridgeTop)
        top.lineTo(centre + corner);
    // Closes the lit face by going round above and to the left of the stone; the clip cuts it back
    // to the real edge.
    top.lineTo(centre + QPointF(20, -34));
    top.lineTo(centre + QPointF(-40, -34));
    top.closeSubpath();
    p.fillPath(top, QColor(255, 255, 250, 38));

    QPainterPath right;
    right.moveTo(centre + ridgeSide[0]);
    for (const QPointF& corner : ridgeSide)
        right.lineTo(centre + corner);
    right.lineTo(centre + QPointF(44, 34));
    right.lineTo(centre + QPointF(44, -20));
    right.closeSubpath();
    p.fillPath(right, QColor(30, 28, 25, 45));

    p.setBrush(Qt::NoBrush);
    QPolygonF ridge;
    for (const QPointF& corner : ridgeTop)
        ridge << centre + corner;
    for (const QPointF& corner : ridgeSide)
        ridge << centre + corner;
    p.setPen(QPen(QColor(70, 68, 64, 120), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(ridge);
    p.setPen(QPen(QColor(255, 255, 250, 110), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Takes the first five points, which are exactly the top ridge, and draws them again in a
    // light colour 1.2 units higher, so the edge looks chipped and lit from above. If the top
    // ridge gains or loses points, the 5 has to follow.
    p.drawPolyline(QPolygonF(ridge.mid(0, 5)).translated(0, -1.2));

    // a hairline crack
    p.setPen(QPen(QColor(60, 58, 54, 170), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF crack;
    crack << centre + QPointF(-8, 12) << centre + QPointF(-3, 17) << centre + QPointF(-5, 22)
          << centre + QPointF(1, 27);
    p.drawPolyline(crack);

    // speckles (fixed positions so the output never changes)
    const QPointF specks[] = {{-22, 6},  {-14, 16}, {-2, 4},   {6, 18},  {22, 6},    {26, 18},
                              {-24, 18}, {10, -20}, {-6, -18}, {28, -8}, {-16, -12}, {2, -2}};
    p.setPen(Qt::NoPen);
    int index = 0;
    for (const QPointF& speck : specks) {
        // Of the twelve specks, numbers 0, 3, 6 and 9 are light and the others dark. The radius
        // alternates between 0.9 and 1.2 by the same index, so reordering the list changes the
        // look.
        p.setBrush(index % 3 == 0 ? QColor(255, 255, 255, 90) : QColor(50, 48, 44, 80));
        p.drawEllipse(centre + speck, 0.9 + 0.3 * (index % 2), 0.9 + 0.3 * (index % 2));
        ++index;
    }
    // glossy spot
    QRadialGradient gloss(centre + QPointF(-15, -17), 10);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 140));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(centre + QPointF(-15, -17), 10, 7);
    p.restore();

    // The outline waits until the clip is gone: under the clip its outer half would be cut off and
    // the line would look half as wide.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3A, 0x38, 0x35), 1.4));
    p.drawPath(body);
}

// One half of the scissors in its own frame: pivot at the origin, blade pointing up,
// cutting edge on the +x side, handle loop below.
void drawScissorHalf(QPainter& p, QColor handle, QColor handleDark) {
    // Painted back to front: the shank, then the loop over the shank's lower end, then the blade
    // over its upper end at the pivot. The handle's colours are parameters so that one drawing
    // serves both halves.
    const QPen outline(QColor(0x33, 0x38, 0x3E), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // shank from the pivot down to the loop
    QPainterPath shank;
    shank.moveTo(-4.5, -4);
    shank.lineTo(3.5, -4);
    shank.cubicTo(4.5, 6, 5.0, 12, 7.0, 18);
    shank.lineTo(-1.0, 19);
    shank.cubicTo(-2.5, 12, -4.0, 6, -4.5, -4);
    shank.closeSubpath();
    QLinearGradient shankShade(-5, 0, 6, 0);
    shankShade.setColorAt(0.0, QColor(0x6A, 0x72, 0x7C));
    shankShade.setColorAt(0.45, QColor(0xE9, 0xED, 0xF1));
    shankShade.setColorAt(1.0, QColor(0x7C, 0x85, 0x8F));
    p.setPen(outline);
    p.setBrush(shankShade);
    p.drawPath(shank);

    // handle loop: a ring with a gloss
    const QPointF loopCentre(6.5, 29.5);
    QPainterPath outer, inner;
    outer.addEllipse(loopCentre, 14.5, 12.0);
    inner.addEllipse(loopCentre + QPointF(0.3, 0.4), 8.0, 5.8);
    // Cutting the smaller ellipse out leaves a real hole, so whatever lies behind the loop shows
    // through. The wall is about 6.5 units thick at the sides and 6.2 at top and bottom.
    const QPainterPath ring = outer.subtracted(inner);
    QRadialGradient loopShade(loopCentre + QPointF(-5, -6), 20);
    loopShade.setColorAt(0.0, handle.lighter(165));
    loopShade.setColorAt(0.45, handle);
    loopShade.setColorAt(1.0, handleDark);
    p.setPen(QPen(handleDark.darker(150), 1.1));
    p.setBrush(loopShade);
    p.drawPath(ring);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
    // starts at 100 degrees and spans 60, so the gloss sits on the loop's upper left.
    p.drawArc(QRectF(loopCentre.x() - 12, loopCentre.y() - 9.8, 24, 19.6), 100 * 16, 60 * 16);

    // blade: straight cutting edge on the right, curved back on the left
    QPainterPath blade;
    blade.moveTo(2.0, 4.0);
    blade.lineTo(0.6, -52);
    blade.cubicTo(-2.5, -40, -7.0, -20, -6.5, 2);
    blade.cubicTo(-6.0, 5.5, -1.5, 6.5, 2.0, 4.0);
    blade.closeSubpath();
    // The gradient runs across the blade in the half's own frame, so it turns and mirrors with the
    // painter, and the bright band stays near the cutting edge on both halves.
    QLinearGradient bladeShade(-7, 0, 2.5, 0);
    bladeShade.setColorAt(0.0, QColor(0x5B, 0x63, 0x6D));
    bladeShade.setColorAt(0.4, QColor(0xB8, 0xC1, 0xCA));
    bladeShade.setColorAt(0.75, QColor(0xF6, 0xF8, 0xFA));
    bladeShade.setColorAt(1.0, QColor(0xA4, 0xAD, 0xB7));
    p.setPen(outline);
    p.setBrush(bladeShade);
    p.drawPath(blade);
    // bevel along the cutting edge
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.6, 0), QPointF(-0.1, -44));
}

// Qt applies the last transformation first, so the blue half is mirrored, then turned 21 degrees
// clockwise, then moved to the pivot. Mirroring brings its cutting edge to the side facing the red
// blade. The blue loop ends up about 16.6 units left of the pivot and the red one as far to the
// right, so the loops, 14.5 wide from their middles, stay apart. The red half comes second and
// lies on top.
void drawScissors(QPainter& p, QPointF pivot) {
    const double angle = 21.0;
    p.save();
    p.translate(pivot);
    p.rotate(angle);
    p.scale(-1, 1);
    drawScissorHalf(p, QColor(0x2F, 0x7F, 0xE0), QColor(0x12, 0x3E, 0x86));
    p.restore();

    p.save();
    p.translate(pivot);
    p.rotate(-angle);
    drawScissorHalf(p, QColor(0xE5, 0x3A, 0x3A), QColor(0x86, 0x14, 0x1C));
    p.restore();

    // pivot screw
    QRadialGradient screwShade(pivot + QPointF(-1.2, -1.2), 4.5);
    screwShade.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    screwShade.setColorAt(0.5, QColor(0xB0, 0xB8, 0xC0));
    screwShade.setColorAt(1.0, QColor(0x50, 0x58, 0x60));
    p.setPen(QPen(QColor(0x2A, 0x2E, 0x33), 0.9));
    p.setBrush(screwShade);
    p.drawEllipse(pivot, 3.6, 3.6);
    p.setPen(QPen(QColor(0x40, 0x46, 0x4C), 0.9));
    p.drawLine(pivot + QPointF(-2.0, 1.2), pivot + QPointF(2.0, -1.2));
}

void drawPaper(QPainter& p, QPointF centre) {
    const double width = 60, height = 80, fold = 15;
    p.save();
    p.translate(centre);
    p.rotate(4);
    // The sheet is centred on the painter's origin, which puts its top left corner at (-30, -40).
    // The turn by 4 degrees is therefore about the paper's middle.
    const double left = -width / 2, top = -height / 2;

    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(left + width - fold, top);
    sheet.lineTo(left + width, top + fold);
    sheet.lineTo(left + width, top + height);
    sheet.lineTo(left, top + height);
    sheet.closeSubpath();

    // The outline cuts the top right corner off diagonally, so the shadow lacks that corner too;
    // the flap drawn at the end covers the inside of the cut.
    softShadow(p, sheet, QPointF(2.5, 3.0), 3, 90);

    QLinearGradient sheetShade(left, top, left + width, top + height);
    sheetShade.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    sheetShade.setColorAt(1.0, QColor(0xE6, 0xE9, 0xEE));
    p.setPen(Qt::NoPen);
    p.setBrush(sheetShade);
    p.drawPath(sheet);

    // ruled lines and a margin
    p.save();
    p.setClipPath(sheet);
    p.setPen(QPen(QColor(0x7F, 0xA8, 0xD8), 1.0));
    // Lines fall at y = -18, -10, -2, 6, 14, 22 and 30, seven in all. The handwriting is placed
    // against the same top edge, so moving the lines means moving the strokes too.
    for (double y = top + 22; y < top + height - 5; y += 8)
        p.drawLine(QPointF(left + 3, y), QPointF(left + width - 3, y));
    p.setPen(QPen(QColor(0xE0, 0x6A, 0x6A), 1.0));
    p.drawLine(QPointF(left + 11, top + 2), QPointF(left + 11, top + height - 2));
    // a couple of handwritten strokes
    p.setPen(QPen(QColor(0x3A, 0x4A, 0x8A, 170), 1.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath handwriting;
    handwriting.moveTo(left + 15, top + 28);
    handwriting.cubicTo(left + 20, top + 24, left + 24, top + 31, left + 29, top + 27);
    handwriting.cubicTo(left + 33, top + 24, left + 37, top + 31, left + 42, top + 27);
    handwriting.moveTo(left + 15, top + 36);
    handwriting.cubicTo(left + 19, top + 32, left + 23, top + 39, left + 28, top + 35);
    p.setBrush(Qt::NoBrush);
    p.drawPath(handwriting);
    p.restore();

    // The sheet was filled without a pen; its outline is drawn here, outside the clip and above
    // the ruling, so it keeps its full width and no line crosses it.
    p.setPen(QPen(QColor(0x5A, 0x62, 0x6E), 1.1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet);

    // the folded-down corner
    QPainterPath flap;
    flap.moveTo(left + width - fold, top);
    // The flap's inner corner stops 1.5 short of a square fold, so the folded paper looks slightly
    // bent instead of cut to a right angle.
    flap.lineTo(left + width - fold + 1.5, top + fold - 1.5);
    flap.lineTo(left + width, top + fold);
    flap.closeSubpath();
    softShadow(p, flap, QPointF(-1.0, 1.5), 1, 60);
    QLinearGradient flapShade(left + width - fold, top + fold, left + width - fold / 2,
                              top + fold / 2);
    flapShade.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    flapShade.setColorAt(1.0, QColor(0xC4, 0xCA, 0xD3));
    p.setBrush(flapShade);
    p.setPen(QPen(QColor(0x5A, 0x62, 0x6E), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(flap);
    p.restore();
}

QImage makeBoard() {
    // The format has no transparency, and the silver fill shows wherever nothing is painted: in
    // the two separating columns and in the top two rows.
    QImage board(337, 125, QImage::Format_RGB32);
    board.fill(windowSilver);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);

    // the program draws the grid over x = 109 and x = 221 and along y = 2
    const QRectF rock(0, 2, 109, 123), scissors(110, 2, 111, 123), paper(222, 2, 115, 123);
    cellBackground(p, rock, QColor(0xFB, 0xF6, 0xE9), QColor(0xE8, 0xDC, 0xC0));
    cellBackground(p, scissors, QColor(0xF1, 0xF6, 0xFC), QColor(0xCF, 0xDE, 0xEE));
    cellBackground(p, paper, QColor(0xF1, 0xF9, 0xEF), QColor(0xD2, 0xE6, 0xCE));

    p.save();
    // The clip is set before the painter is moved, so it is in board coordinates. It keeps each
    // drawing and its shadow out of the neighbouring cells and the grid lines; the restore lifts
    // it for the next cell.
    p.setClipRect(rock);
    // At this place and scale the stone's corners run from about x = 16 to x = 102, inside a cell
    // 109 pixels wide.
    p.translate(58, 71);
    p.scale(1.1, 1.1);
    drawRock(p, QPointF(0, 0));
    p.restore();

    p.save();
    p.setClipRect(scissors);
    drawScissors(p, QPointF(166, 65));
    p.restore();

    p.save();
    p.setClipRect(paper);
    drawPaper(p, QPointF(287, 67));
    p.restore();

    // A sunken silver slot in each cell's top-left corner, where the program
    // writes the pick digit on the window colour and wipes it with blanks.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const int digitLeft : {11, 121, 236}) {
        // Each slot starts 6 pixels left of its digit and is 26 wide, so the first covers x = 5 to
        // 30 and y = 9 to 44. The digit positions must agree with the place where the program
        // writes, or a wiped digit would leave traces on the cell's background.
        const QRect slot(digitLeft - 6, 9, 26, 36);
        p.fillRect(slot, windowSilver);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(slot.topLeft(), slot.topRight());
        p.drawLine(slot.topLeft(), slot.bottomLeft());
        p.setPen(Qt::white);
        // Grey above and left with white below and right makes the slot look pressed in. White is
        // drawn second and so takes the two corners the sides share. A QRect's right and bottom
        // are its last pixels, so the lines stay within the filled area.
        p.drawLine(slot.bottomLeft(), slot.bottomRight());
        p.drawLine(slot.topRight(), slot.bottomRight());
    }
    return board;
}

// Verdicts, 76 x 76 on the silver window.

QImage verdictCanvas() {
    QImage verdict(76, 76, QImage::Format_RGB32);
    verdict.fill(windowSilver);
    return verdict;
}

// The brightness depends on height alone: full alpha at the top of the spot and none at its
// bottom. The spot may reach outside the shape, since the clip cuts it; callers use that to show
// only the lower part of a large ellipse as a curved sheen. Pen, brush and clip are put back
// afterwards.
void gloss(QPainter& p, const QPainterPath& clip, QRectF spot, int alpha) {
    p.save();
    p.setClipPath(clip);
    QLinearGradient shade(spot.topLeft(), spot.bottomLeft());
    shade.setColorAt(0.0, QColor(255, 255, 255, alpha));
    shade.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(spot);
    p.restore();
}

// Lost: a sad red-purple face with a tear.
QImage makeLost() {
    QImage verdict = verdictCanvas();
    QPainter p(&verdict);
    p.setRenderHint(QPainter::Antialiasing);
    // With a radius of 31 the face spans x = 7 to 69 and y = 6 to 68. The shadow adds its spread
    // of 2 and its offset, reaching about 72.5 and 72, so it ends inside the 76-pixel canvas.
    const QPointF centre(38, 37);
    QPainterPath face;
    face.addEllipse(centre, 31, 31);
    softShadow(p, face, QPointF(1.5, 2.0), 2, 70);

    QRadialGradient shade(centre + QPointF(-10, -12), 44, centre + QPointF(-12, -14));
    shade.setColorAt(0.0, QColor(0xFF, 0x9A, 0xA8));
    shade.setColorAt(0.45, QColor(0xD8, 0x3A, 0x5C));
    shade.setColorAt(1.0, QColor(0x6A, 0x1A, 0x58));
    p.setPen(QPen(QColor(0x45, 0x0E, 0x33), 1.5));
    p.setBrush(shade);
    p.drawPath(face);
    gloss(p, face, QRectF(centre.x() - 20, centre.y() - 29, 40, 24), 120);

    const QColor ink(0x3A, 0x08, 0x24);
    // eyes
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(centre + QPointF(-10.5, -4), 3.4, 4.6);
    p.drawEllipse(centre + QPointF(10.5, -4), 3.4, 4.6);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre + QPointF(-11.5, -5.5), 1.1, 1.3);
    p.drawEllipse(centre + QPointF(9.5, -5.5), 1.1, 1.3);
    // brows raised at the middle
    p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The ends near the middle have the smaller y and so sit higher, which gives the worried look.
    // Swapping the two heights would make the face angry.
    p.drawLine(centre + QPointF(-16, -11), centre + QPointF(-6, -15));
    p.drawLine(centre + QPointF(16, -11), centre + QPointF(6, -15));
    // frown
    QPainterPath mouth;
    mouth.moveTo(centre + QPointF(-12, 17));
    // Both control points lie above the ends of the mouth, so it arches upwards: the ends are 17
    // below the centre and the middle of the curve about 10 below it.
    mouth.cubicTo(centre + QPointF(-6, 8), centre + QPointF(6, 8), centre + QPointF(12, 17));
    p.setPen(QPen(ink, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // tear
    QPainterPath tear;
    const QPointF tearTop = centre + QPointF(14, 3);
    tear.moveTo(tearTop);
    // Two mirrored curves leave the tip and meet below it, so the drop is pointed at the top and
    // bulges near the bottom.
    tear.cubicTo(tearTop + QPointF(2.5, 4.5), tearTop + QPointF(4.2, 7.5),
                 tearTop + QPointF(0, 9.5));
    tear.cubicTo(tearTop + QPointF(-4.2, 7.5), tearTop + QPointF(-2.5, 4.5), tearTop);
    QLinearGradient tearShade(tearTop, tearTop + QPointF(0, 10));
    tearShade.setColorAt(0.0, QColor(0xD8, 0xF2, 0xFF));
    tearShade.setColorAt(1.0, QColor(0x3C, 0x9C, 0xE8));
    p.setPen(QPen(QColor(0x1A, 0x4E, 0x8A), 0.9));
    p.setBrush(tearShade);
    p.drawPath(tear);
    return verdict;
}

// Walks round the centre in steps of 180 / points degrees, taking the outer radius at even steps
// and the inner one at odd steps. Five points make ten corners 36 degrees apart. The 90 degrees
// taken off turn the first point straight up, since y grows downwards: for the cup's star at (38,
// 26) with outer radius 10.5 it is (38, 15.5). A small inner radius gives thin rays, as in the
// sparkles.
QPainterPath starPath(QPointF centre, double outer, double inner, int points, double turnDegrees) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = (turnDegrees - 90.0 + i * 180.0 / points) * pi / 180.0;
        const QPointF corner = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

// Won: a golden cup with a red star.
QImage makeWon() {
    QImage verdict = verdictCanvas();
    QPainter p(&verdict);
    p.setRenderHint(QPainter::Antialiasing);

    // The limits are canvas x coordinates, not relative to the shape, so each part passes its own
    // left and right edges and gets a highlight of its own. For the bowl, 16 to 60, the brightest
    // band falls at about x = 34.5. Moving a part means moving its limits too.
    auto gold = [](double x0, double x1) {
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0.0, QColor(0x8C, 0x5A, 0x06));
        g.setColorAt(0.25, QColor(0xE8, 0xB4, 0x2C));
        g.setColorAt(0.42, QColor(0xFF, 0xF2, 0xB0));
        g.setColorAt(0.6, QColor(0xF2, 0xC4, 0x3A));
        g.setColorAt(1.0, QColor(0x9A, 0x66, 0x0A));
        return g;
    };
    const QPen edge(QColor(0x5E, 0x3A, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // handles: thick gold arcs on both sides of the bowl
    QPainterPath handles;
    handles.addEllipse(QPointF(17, 25), 9.5, 10.5);
    handles.addEllipse(QPointF(59, 25), 9.5, 10.5);
    QPainterPath holes;
    holes.addEllipse(QPointF(17.5, 25), 5.5, 6.5);
    holes.addEllipse(QPointF(58.5, 25), 5.5, 6.5);
    // The holes are shifted half a unit towards the bowl, which leaves the outer walls 4.5 wide
    // and the inner ones 3.5. The inner ends need no trimming because the bowl is painted over
    // them.
    const QPainterPath handleRing = handles.subtracted(holes);

    QPainterPath bowl;
    bowl.moveTo(16, 11);
    bowl.lineTo(60, 11);
    bowl.cubicTo(60, 30, 52, 44, 41, 47);
    bowl.lineTo(35, 47);
    bowl.cubicTo(24, 44, 16, 30, 16, 11);
    bowl.closeSubpath();

    QPainterPath stem;
    stem.moveTo(34.5, 46);
    stem.lineTo(41.5, 46);
    stem.cubicTo(40, 51, 41, 54, 45, 57);
    stem.lineTo(31, 57);
    stem.cubicTo(35, 54, 36, 51, 34.5, 46);
    stem.closeSubpath();

    QPainterPath base;
    base.addRoundedRect(QRectF(24, 57, 28, 6), 1.5, 1.5);
    QPainterPath plinth;
    plinth.addRoundedRect(QRectF(20, 63, 36, 8), 1.5, 1.5);

    // Joining all the parts gives the cup a single shadow. A separate shadow for each would darken
    // the places where parts overlap and would fall on parts already painted.
    const QPainterPath whole = bowl.united(stem).united(base).united(plinth).united(handleRing);
    softShadow(p, whole, QPointF(1.5, 2.0), 2, 70);

    // From here the cup is built back to front. The bowl and its rim come last, so they hide the
    // inner ends of the handles and the top of the stem, which begins one unit above the bowl's
    // bottom.
    p.setPen(edge);
    p.setBrush(gold(8, 68));
    p.drawPath(handleRing);
    p.setBrush(gold(31, 45));
    p.drawPath(stem);
    p.setBrush(gold(24, 52));
    p.drawPath(base);
    // dark wooden plinth with a gold plate
    QLinearGradient wood(0, 63, 0, 71);
    wood.setColorAt(0.0, QColor(0x7A, 0x45, 0x22));
    wood.setColorAt(1.0, QColor(0x3E, 0x1E, 0x0C));
    p.setPen(QPen(QColor(0x2A, 0x14, 0x06), 1.1));
    p.setBrush(wood);
    p.drawPath(plinth);
    p.setPen(Qt::NoPen);
    p.setBrush(gold(30, 46));
    p.drawRect(QRectF(31, 65, 14, 4));

    p.setPen(edge);
    p.setBrush(gold(16, 60));
    p.drawPath(bowl);
    // rim
    p.setBrush(gold(14, 62));
    p.drawRoundedRect(QRectF(14, 8, 48, 5), 2, 2);
    // shine along the left of the bowl
    p.setPen(QPen(QColor(255, 255, 240, 170), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shine;
    shine.moveTo(22, 17);
    shine.cubicTo(22, 27, 25, 34, 29, 39);
    p.drawPath(shine);

    // star on the bowl
    const QPainterPath star = starPath(QPointF(38, 26), 10.5, 4.4, 5, 0);
    QRadialGradient starShade(QPointF(36, 23), 11);
    starShade.setColorAt(0.0, QColor(0xFF, 0x8A, 0x7A));
    starShade.setColorAt(1.0, QColor(0xC4, 0x12, 0x1E));
    p.setPen(QPen(QColor(0x6E, 0x06, 0x0C), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(starShade);
    p.drawPath(star);

    // sparkles
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawPath(starPath(QPointF(8, 8), 5.0, 1.2, 4, 0));
    p.drawPath(starPath(QPointF(69, 47), 4.0, 1.0, 4, 0));
    p.drawPath(starPath(QPointF(66, 6), 2.6, 0.7, 4, 0));
    return verdict;
}

// Draw: a rounded badge split into yellow and blue halves, with "=".
QImage makeDraw() {
    QImage verdict = verdictCanvas();
    QPainter p(&verdict);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(6, 6, 63, 63);
    QPainterPath badge;
    badge.addRoundedRect(box, 15, 15);
    softShadow(p, badge, QPointF(1.5, 2.0), 2, 70);

    p.save();
    p.setClipPath(badge);
    QLinearGradient yellow(0, box.top(), 0, box.bottom());
    yellow.setColorAt(0.0, QColor(0xFF, 0xE4, 0x6A));
    yellow.setColorAt(1.0, QColor(0xE0, 0x9A, 0x08));
    QLinearGradient blue(0, box.top(), 0, box.bottom());
    blue.setColorAt(0.0, QColor(0x6A, 0xAE, 0xFF));
    blue.setColorAt(1.0, QColor(0x14, 0x4A, 0xB4));
    // Two plain rectangles meet at x = 37.5, and the clip gives them the badge's rounded corners.
    // Both gradients run over the badge's full height, so the two halves darken evenly.
    p.fillRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()), yellow);
    p.fillRect(QRectF(box.center().x(), box.top(), box.width() / 2, box.height()), blue);
    // seam
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
    p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    p.restore();
    // The ellipse starts 20 units above the badge, so only its lower part shows, as a sheen with a
    // curved lower edge. The call sets a clip of its own, so it can follow the restore.
    gloss(p, badge, QRectF(box.left() - 4, box.top() - 20, box.width() + 8, 46), 130);

    p.setPen(QPen(QColor(0x2A, 0x2E, 0x48), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(badge);

    // "=" with a dark outline
    const QPointF centre = box.center();
    // Each bar is drawn twice: a dark stroke 10.5 wide and a white one 7.5 wide over it, leaving a
    // dark rim of 1.5 all round, rounded ends included. With the bars 15 apart, a gap of 4.5
    // remains between the two rims.
    for (double offset : {-7.5, 7.5}) {
        const QLineF bar(centre + QPointF(-16, offset), centre + QPointF(16, offset));
        p.setPen(QPen(QColor(0x22, 0x26, 0x3A), 10.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(bar);
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 7.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(bar);
    }
    return verdict;
}

// No result: a calm grey octagon with a question mark.
QImage makeNone() {
    QImage verdict = verdictCanvas();
    QPainter p(&verdict);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(38, 37);
    QPainterPath octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts a flat side at the top, where starting at 0 would put a
        // corner. The flat sides then lie about 30 units from the centre, the corners 32.5.
        const double angle = (22.5 + 45.0 * i) * pi / 180.0;
        const QPointF corner = centre + QPointF(32.5 * std::cos(angle), 32.5 * std::sin(angle));
        if (i == 0)
            octagon.moveTo(corner);
        else
            octagon.lineTo(corner);
    }
    octagon.closeSubpath();
    softShadow(p, octagon, QPointF(1.5, 2.0), 2, 70);

    QRadialGradient shade(centre + QPointF(-8, -12), 46);
    shade.setColorAt(0.0, QColor(0xEE, 0xF0, 0xF3));
    shade.setColorAt(0.5, QColor(0xA8, 0xAE, 0xB6));
    shade.setColorAt(1.0, QColor(0x62, 0x68, 0x72));
    p.setPen(QPen(QColor(0x3C, 0x42, 0x4A), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(shade);
    p.drawPath(octagon);
    // inner rim
    QPainterPath rim = QTransform()
                           .translate(centre.x(), centre.y())
                           .scale(0.86, 0.86)
                           .translate(-centre.x(), -centre.y())
                           .map(octagon);
    // The rim is the octagon scaled to 0.86 about its own centre, so its corners lie about 28
    // units out instead of 32.5 and its sides stay parallel to the outer edge.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);

    // question mark: hook and dot
    QPainterPath hook;
    hook.moveTo(centre + QPointF(-9.5, -9));
    hook.cubicTo(centre + QPointF(-9.5, -22), centre + QPointF(11, -22), centre + QPointF(10, -10));
    hook.cubicTo(centre + QPointF(9.5, -3), centre + QPointF(0, -1), centre + QPointF(0, 7));
    // The first pass lays down the dark shape and the second the white one over it. The hook's pen
    // narrows from 10 to 7 and the dot's radius shrinks from 5.5 to 4, so both keep the same dark
    // rim of 1.5. Hook and dot belong in the same pass, which keeps all the dark below all the
    // white.
    for (int pass = 0; pass < 2; ++pass) {
        const bool under = pass == 0;
        const QColor colour = under ? QColor(0x30, 0x36, 0x40) : QColor(0xFF, 0xFF, 0xFF);
        p.setPen(QPen(colour, under ? 10.0 : 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(centre + QPointF(0, 18), under ? 5.5 : 4.0, under ? 5.5 : 4.0);
    }
    return verdict;
}

// Icons: one per game, for every size of the hicolor theme. Sizes from 32
// up scale one detailed drawing on a 256-unit canvas; the smaller sizes get
// plainer pictures drawn pixel by pixel, so their shapes stay crisp. 192 and
// 512 are also the sizes a phone's home screen and an installed web app's
// splash screen ask for.

enum class Game { Solo, Pair };

// Each entry becomes a folder of the theme and one picture per game. The size also picks the
// drawing: below 32 the pixel designs, from 32 up the scaled one. A new size between 17 and 31
// would get the 24-pixel design, moved to sit in the middle.
const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

// The maskable icon: square, the tile's colours to its edges.
const int maskableSize = 512;

// Tile colours: warm sand for the game against the computer, fresh green for
// the game of two players.
struct TileColours {
    // The first two are the top and bottom of the tile's gradient. The edge colour is for the
    // outlined tiles; the maskable icon, which has no outline, leaves it unused.
    QColor light, dark, edge;
};

TileColours tileColours(Game game) {
    if (game == Game::Solo)
        return {QColor(0xFF, 0xDC, 0x8C), QColor(0xF0, 0x9A, 0x3C), QColor(0x9A, 0x52, 0x10)};
    return {QColor(0xB4, 0xEC, 0xC0), QColor(0x3E, 0xAE, 0x72), QColor(0x1C, 0x66, 0x3E)};
}

// Player colours, the handles of the board's scissors: blue and red.
const QColor blueLight(0x7C, 0xC4, 0xFF), blueDeep(0x14, 0x4A, 0xB4);
const QColor redLight(0xFF, 0x9C, 0x8C), redDeep(0xA8, 0x16, 0x22);

void drawTile(QPainter& p, const QRectF& box, double radius, const TileColours& colours) {
    QPainterPath tile;
    tile.addRoundedRect(box, radius, radius);
    // The shadow grows 5 units outwards and lies 4 lower. For the detailed tile, which spans x =
    // 14 to 242 and y = 12 to 240, it ends at y = 249, still inside the 256-unit canvas.
    softShadow(p, tile, QPointF(0, 4), 5, 70);
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, colours.light);
    shade.setColorAt(1.0, colours.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(tile);
    // The ellipse is as high as the tile and centred on its top edge, so the sheen covers the
    // upper half. Half of the fade is over by the tile's top, so the brightest visible alpha is
    // about 55 and not 110.
    gloss(p, tile,
          QRectF(box.left() - 30, box.top() - box.height() * 0.5, box.width() + 60, box.height()),
          110);
    p.setPen(QPen(colours.edge, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
}

// A desktop computer screen on a stand; returns the glass area for its content.
QRectF drawMonitor(QPainter& p, const QRectF& body, QColor glow, QColor deep) {
    // The body is the frame alone; the stand hangs below it by another 0.29 of the height. A body
    // ending at y = 118 and 72 high thus needs room down to about 139.
    const double width = body.width(), height = body.height(), middleX = body.center().x();
    const QColor dark(0x1E, 0x24, 0x2C);
    const QPen edge(dark, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    QPainterPath neck;
    neck.moveTo(middleX - width * 0.09, body.bottom() - 4);
    neck.lineTo(middleX + width * 0.09, body.bottom() - 4);
    neck.lineTo(middleX + width * 0.13, body.bottom() + height * 0.2);
    neck.lineTo(middleX - width * 0.13, body.bottom() + height * 0.2);
    neck.closeSubpath();
    QPainterPath foot;
    foot.addRoundedRect(
        QRectF(middleX - width * 0.3, body.bottom() + height * 0.18, width * 0.6, height * 0.11), 4,
        4);
    // Neck and foot overlap slightly, and joining them removes the line between them. The stand is
    // painted before the frame, which then covers the top of the neck.
    const QPainterPath stand = neck.united(foot);
    QLinearGradient standShade(middleX - width * 0.3, 0, middleX + width * 0.3, 0);
    standShade.setColorAt(0.0, QColor(0x5A, 0x64, 0x70));
    standShade.setColorAt(0.4, QColor(0xB4, 0xBE, 0xC8));
    standShade.setColorAt(1.0, QColor(0x4A, 0x52, 0x5C));
    p.setPen(edge);
    p.setBrush(standShade);
    p.drawPath(stand);

    QPainterPath frame;
    frame.addRoundedRect(body, width * 0.07, width * 0.07);
    QLinearGradient frameShade(body.topLeft(), body.bottomLeft());
    frameShade.setColorAt(0.0, QColor(0x5C, 0x66, 0x74));
    frameShade.setColorAt(1.0, QColor(0x2A, 0x30, 0x3A));
    p.setBrush(frameShade);
    p.drawPath(frame);

    const double bezel = width * 0.075;
    // The lower bezel is 1.6 times the others and holds the power light. A frame 92 by 72 has a
    // bezel of 6.9 at the sides and about 11 below, which leaves a glass of 78.2 by about 54.
    // Callers draw their content in the returned rectangle and put the glare over it.
    const QRectF glass = body.adjusted(bezel, bezel, -bezel, -bezel * 1.6);
    QRadialGradient glassShade(glass.center() +
                                   QPointF(-glass.width() * 0.15, -glass.height() * 0.2),
                               glass.width() * 0.75);
    glassShade.setColorAt(0.0, glow);
    glassShade.setColorAt(1.0, deep);
    p.setPen(QPen(dark, 2.0));
    p.setBrush(glassShade);
    p.drawRoundedRect(glass, 3, 3);
    // power light
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6C, 0xF0, 0x7A));
    p.drawEllipse(QPointF(body.right() - bezel * 1.3, body.bottom() - bezel * 0.8), 2.2, 2.2);
    return glass;
}

// The glare across a screen, drawn over its content.
void screenGlare(QPainter& p, const QRectF& glass) {
    p.save();
    p.setClipRect(glass);
    QPainterPath glare;
    glare.moveTo(glass.topLeft());
    // The slanted edge runs from 62 % of the width at the top to 28 % at the bottom, so the glare
    // covers the left part of the glass.
    glare.lineTo(glass.left() + glass.width() * 0.62, glass.top());
    glare.lineTo(glass.left() + glass.width() * 0.28, glass.bottom());
    glare.lineTo(glass.left(), glass.bottom());
    glare.closeSubpath();
    p.fillPath(glare, QColor(255, 255, 255, 40));
    p.restore();
}

// Scissors as the computer shows them: glowing white lines, blades crossed.
void screenScissors(QPainter& p, const QRectF& glass) {
    const QPointF centre = glass.center();
    // The picture is designed for a glass 60 units high. It needs about 22 units above the middle
    // and 23.5 below, not counting the line width, so it fits a glass of another height as long as
    // that is not much narrower than it is high.
    const double scale = glass.height() / 60.0;
    const QPointF leftLoop = centre + QPointF(-12 * scale, 17 * scale),
                  rightLoop = centre + QPointF(12 * scale, 17 * scale);
    const QPointF leftTip = centre + QPointF(-15 * scale, -22 * scale),
                  rightTip = centre + QPointF(15 * scale, -22 * scale);
    // The first pass draws everything with wide, faint lines, and the second with lines half as
    // wide in nearly white. What remains visible of the first is the glow on either side.
    for (int pass = 0; pass < 2; ++pass) {
        const bool halo = pass == 0;
        const QColor colour = halo ? QColor(255, 255, 255, 70) : QColor(0xF4, 0xFA, 0xFF);
        const double width = (halo ? 9.0 : 4.5) * scale;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // each blade runs from a loop through the pivot to the opposite tip
        p.drawLine(leftLoop + QPointF(4 * scale, -5 * scale), rightTip);
        // In design units this blade runs from (8, 12) to (-15, -22) and passes the middle at
        // about y = 0.2; the other is its mirror image. That is why the pivot can be drawn at the
        // exact centre: move a loop or a tip and the crossing moves away from it.
        p.drawLine(rightLoop + QPointF(-4 * scale, -5 * scale), leftTip);
        p.drawEllipse(leftLoop, 6.5 * scale, 6.5 * scale);
        p.drawEllipse(rightLoop, 6.5 * scale, 6.5 * scale);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x4A, 0xB4));
    // the pivot, where the blades cross
    p.drawEllipse(centre, 2.2 * scale, 2.2 * scale);
}

// The segments a seven-segment digit lights: a top, b top right, c bottom
// right, d bottom, e bottom left, f top left, g middle.
const char* const digitSegments[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                     "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

// A digit of the kind a pocket calculator shows, in the box, drawn with bars
// of the given thickness.
QPainterPath segmentDigit(int digit, const QRectF& box, double thickness) {
    // These are the centre lines of the bars, half a thickness inside the box, so the bars' outer
    // edges lie on the box. The digit must be 0 to 9, since it is used as an index, and the box
    // must be wider and higher than the thickness, so that each bar has a length.
    const double left = box.left() + thickness / 2, right = box.right() - thickness / 2;
    const double top = box.top() + thickness / 2, middle = box.center().y(),
                 bottom = box.bottom() - thickness / 2;
    const double gap = thickness * 0.15;
    auto bar = [&](QPointF a, QPointF b) {
        // a bar with pointed ends, shortened by the gap at both ends
        const QLineF line(a, b);
        // A unit vector along the bar and one at right angles to it let the same six points
        // describe upright and level bars. The two ends must differ, because the length is a
        // divisor.
        const QPointF along = (b - a) / line.length();
        const QPointF across(-along.y(), along.x());
        const QPointF start = a + along * gap, end = b - along * gap;
        QPainterPath segment;
        // The bar is a hexagon: a point at each end and shoulders half a thickness further in. The
        // slopes are at 45 degrees, so bars meeting at a corner fit together like a mitre, with a
        // narrow gap left by the shortened ends.
        segment.moveTo(start);
        segment.lineTo(start + along * (thickness / 2) + across * (thickness / 2));
        segment.lineTo(end - along * (thickness / 2) + across * (thickness / 2));
        segment.lineTo(end);
        segment.lineTo(end - along * (thickness / 2) - across * (thickness / 2));
        segment.lineTo(start + along * (thickness / 2) - across * (thickness / 2));
        segment.closeSubpath();
        return segment;
    };
    QPainterPath path;
    // All the bars run round in the same direction, so with this rule any overlap would still be
    // filled; under Qt's default odd-even rule it would show as a hole.
    path.setFillRule(Qt::WindingFill);
    // The letters of the digit's string are walked one by one. For 4 they are b, c, f and g: both
    // right bars, the upper left one and the middle one.
    for (const char* segmentName = digitSegments[digit]; *segmentName; ++segmentName) {
        switch (*segmentName) {
        case 'a':
            path.addPath(bar({left, top}, {right, top}));
            break;
        case 'b':
            path.addPath(bar({right, top}, {right, middle}));
            break;
        case 'c':
            path.addPath(bar({right, middle}, {right, bottom}));
            break;
        case 'd':
            path.addPath(bar({left, bottom}, {right, bottom}));
            break;
        case 'e':
            path.addPath(bar({left, middle}, {left, bottom}));
            break;
        case 'f':
            path.addPath(bar({left, top}, {left, middle}));
            break;
        case 'g':
            path.addPath(bar({left, middle}, {right, middle}));
            break;
        }
    }
    return path;
}

// A slip of paper with a number written on it, slightly turned.
void drawNumberSlip(QPainter& p, QPointF centre, const char* digits) {
    const double width = 150, height = 58, fold = 16;
    p.save();
    p.translate(centre);
    p.rotate(-4);
    const double left = -width / 2, top = -height / 2;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(left + width - fold, top);
    sheet.lineTo(left + width, top + fold);
    sheet.lineTo(left + width, top + height);
    sheet.lineTo(left, top + height);
    sheet.closeSubpath();
    softShadow(p, sheet, QPointF(3, 4), 4, 90);
    QLinearGradient sheetShade(left, top, left + width, top + height);
    sheetShade.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    sheetShade.setColorAt(1.0, QColor(0xE4, 0xE8, 0xEE));
    p.setPen(QPen(QColor(0x4A, 0x52, 0x5E), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(sheetShade);
    p.drawPath(sheet);
    QPainterPath flap;
    flap.moveTo(left + width - fold, top);
    flap.lineTo(left + width - fold + 2, top + fold - 2);
    flap.lineTo(left + width, top + fold);
    flap.closeSubpath();
    p.setBrush(QColor(0xC4, 0xCA, 0xD3));
    p.drawPath(flap);

    // The text may hold nothing but the characters 0 to 9, since each is turned into an index of
    // the segment table by subtracting '0'.
    const int count = static_cast<int>(std::strlen(digits));
    const double digitWidth = 24, digitHeight = 38, step = 32;
    // Centres the row: four digits take 3 steps of 32 plus a last width of 24, 120 in all, so they
    // start at x = -60 and leave 15 units of paper on each side. The width of the slip is fixed
    // and does not grow with the text.
    const double digitsLeft = -(step * (count - 1) + digitWidth) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x2E, 0x5A));
    for (int i = 0; i < count; ++i)
        p.drawPath(segmentDigit(
            digits[i] - '0',
            QRectF(digitsLeft + i * step, -digitHeight / 2, digitWidth, digitHeight), 6.5));
    p.restore();
}

// A curved arrow with a head at each end, from a to b bulging by bend.
void doubleArrow(QPainter& p, QPointF a, QPointF b, double bend, QColor fill, QColor edge) {
    // A positive bend lifts the curve, since y grows downwards, and the curve rises by half the
    // bend. From (74, 38) to (182, 38) with bend 22 the control point is (128, 16) and the top of
    // the arc is at y = 27.
    const QPointF control = (a + b) / 2 + QPointF(0, -bend);
    QPainterPath curve;
    curve.moveTo(a);
    curve.quadTo(control, b);
    QPainterPathStroker stroker;
    stroker.setWidth(12);
    stroker.setCapStyle(Qt::FlatCap);
    // Turns the curve into a filled band 12 wide, so that it can be joined with the heads. Its
    // flat ends stop at a and b, where the heads cover them.
    QPainterPath shape = stroker.createStroke(curve);
    auto head = [&](QPointF tip, QPointF from) {
        const QLineF line(from, tip);
        // A quadratic curve leaves its end along the line to the control point, so measuring from
        // there makes each head follow the arc. Neither end may coincide with the control point,
        // because the length is a divisor.
        const QPointF along = (tip - from) / line.length();
        const QPointF across(-along.y(), along.x());
        QPainterPath arrowHead;
        // The point lies 12 beyond the given end and the base 9 behind it, so the whole arrow is
        // longer than the distance from a to b.
        arrowHead.moveTo(tip + along * 12);
        arrowHead.lineTo(tip - along * 9 + across * 15);
        arrowHead.lineTo(tip - along * 9 - across * 15);
        arrowHead.closeSubpath();
        return arrowHead;
    };
    // One joined shape gets one outline; drawn separately, the edges of the heads would cross the
    // shaft.
    shape = shape.united(head(a, control)).united(head(b, control));
    p.setPen(QPen(edge, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

// The tile of the detailed icons, and the picture on it.
const QRectF detailedTile(14, 12, 228, 228);
const double detailedTileRadius = 44;

void drawSoloPicture(QPainter& p) {
    // The order matters: the scissors go on the glass that the monitor returns, the glare over
    // them, and the rock last so that it stands in front of the monitor's foot.
    const QRectF glass = drawMonitor(p, QRectF(112, 34, 116, 90), QColor(0x6C, 0xB8, 0xFF),
                                     QColor(0x10, 0x36, 0x8C));
    screenScissors(p, glass);
    screenGlare(p, glass);
    p.save();
    p.translate(88, 176);
    p.scale(1.5, 1.5);
    drawRock(p, QPointF(0, 0));
    p.restore();
}

void drawPairPicture(QPainter& p) {
    const QRectF left = drawMonitor(p, QRectF(26, 46, 92, 72), blueLight, blueDeep);
    const QRectF right = drawMonitor(p, QRectF(138, 46, 92, 72), redLight, redDeep);
    // each screen shows its player's number
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xFA, 0xFF));
    for (const auto& [glass, digit] : {std::pair{left, 1}, std::pair{right, 2}}) {
        // For a glass about 54 high the digit's box is some 38 by 22.7. A one's box starts 19.7
        // left of the glass's middle, which puts the bars' centre line, 3 inside the right edge,
        // exactly on it; a two's box is simply centred.
        const double digitHeight = glass.height() * 0.7, digitWidth = digitHeight * 0.6,
                     thickness = 6;
        // a one lights only its right-hand bars: move its box to centre them
        const double x =
            glass.center().x() - (digit == 1 ? digitWidth - thickness / 2 : digitWidth / 2);
        p.drawPath(segmentDigit(
            digit, QRectF(x, glass.center().y() - digitHeight / 2, digitWidth, digitHeight),
            thickness));
    }
    screenGlare(p, left);
    screenGlare(p, right);
    doubleArrow(p, QPointF(74, 38), QPointF(182, 38), 22, QColor(0xFF, 0xFF, 0xFF),
                QColor(0x1C, 0x66, 0x3E));
    drawNumberSlip(p, QPointF(128, 190), "4086");
}

void drawPicture(QPainter& p, Game game) {
    if (game == Game::Solo)
        drawSoloPicture(p);
    else
        drawPairPicture(p);
}

// The small sizes are drawn pixel by pixel: a 16-pixel design, and a 24-pixel
// one that also serves 22 pixels with its content moved one pixel up and left.

void drawTileSmall(QPainter& p, int size, const TileColours& colours) {
    // The half-pixel inset lets the one-pixel pen cover whole pixels: at size 16 the outline runs
    // at 0.5 and 15.5, so the straight edges fill the first and the last row and column without
    // blurring.
    QPainterPath tile;
    const double radius = size / 5.0;
    tile.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    QLinearGradient shade(0, 0, 0, size);
    shade.setColorAt(0.0, colours.light);
    shade.setColorAt(1.0, colours.dark);
    p.setPen(QPen(colours.edge, 1));
    p.setBrush(shade);
    p.drawPath(tile);
}

// A frame one pixel round the glass, a neck and a foot below it.
void drawMonitorSmall(QPainter& p, const QRect& glass, QColor screen, int footHalf) {
    const QColor dark(0x1E, 0x24, 0x2C);
    // QRect's centre is a whole pixel, and it is the true middle only when the glass has an odd
    // width, as here. For a glass at x = 8 to 12 and y = 3 to 5 the middle is 10: the frame ends
    // in row 6, the neck is the pixel in row 7 and the foot covers x = 9 to 11 in row 8.
    const int middleX = glass.center().x();
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRect(glass.adjusted(-1, -1, 1, 1));
    p.drawRect(QRect(middleX, glass.bottom() + 2, 1, 1));
    p.drawRect(QRect(middleX - footHalf, glass.bottom() + 3, 2 * footHalf + 1, 1));
    p.setBrush(screen);
    p.drawRect(glass);
}

void drawPixels(QPainter& p, QColor colour, std::initializer_list<QPoint> pixels) {
    // Without a pen each rectangle fills exactly one pixel. The brush keeps this colour after the
    // call, so callers set their own again before they fill more shapes.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (const QPoint& pixel : pixels)
        p.drawRect(QRect(pixel, QSize(1, 1)));
}

void drawSoloSmall(QPainter& p, int grid) {
    const QColor screen(0x2A, 0x74, 0xE0), mark(0xF4, 0xFA, 0xFF);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (grid == 16) {
        drawMonitorSmall(p, QRect(8, 3, 5, 3), screen, 1);
        // scissors on the screen, as a cross
        drawPixels(p, mark, {{9, 3}, {11, 3}, {10, 4}, {9, 5}, {11, 5}});
    } else {
        drawMonitorSmall(p, QRect(13, 5, 7, 5), screen, 2);
        drawPixels(p, mark,
                   {{15, 5}, {17, 5}, {16, 6}, {16, 7}, {15, 8}, {17, 8}, {14, 9}, {18, 9}});
    }
    // The screen needed hard pixels, but the rock's curved outline needs smoothing again.
    p.setRenderHint(QPainter::Antialiasing, true);
    // the rock: a grey boulder lit from the top left
    const double scale = grid / 16.0;
    // The points are in units of the 16-pixel design and are scaled to the grid: at 24 the first,
    // (2.2, 13.6), becomes (3.3, 20.4). The gradient is scaled in the same way, while the pen
    // stays one pixel wide.
    std::vector<QPointF> outline = {{2.2, 13.6}, {2.4, 10.2},  {4.5, 7.6}, {7.6, 7.2},
                                    {10.2, 9.2}, {10.8, 12.4}, {9.4, 13.8}};
    for (QPointF& corner : outline)
        corner *= scale;
    QRadialGradient shade(QPointF(5, 8.8) * scale, 6.5 * scale);
    shade.setColorAt(0.0, QColor(0xE8, 0xE6, 0xE0));
    shade.setColorAt(1.0, QColor(0x6A, 0x68, 0x62));
    p.setPen(QPen(QColor(0x2E, 0x2C, 0x2A), 1));
    p.setBrush(shade);
    p.drawPath(smoothClosed(outline));
}

void drawPairSmall(QPainter& p, int grid) {
    const QColor blue(0x2A, 0x74, 0xE0), red(0xE0, 0x34, 0x34);
    const QColor frame(0x4A, 0x52, 0x5E), ink(0x22, 0x2E, 0x5A);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // the two players' screens corner to corner, the slip with a number in
    // one free corner and a double arrow in the other
    if (grid == 16) {
        drawMonitorSmall(p, QRect(2, 3, 5, 3), blue, 1);
        drawMonitorSmall(p, QRect(9, 8, 5, 3), red, 1);
        p.setBrush(frame);
        // A grey block with a white one inside it, smaller by one pixel on each side, leaves a
        // one-pixel frame without drawing any lines.
        p.drawRect(QRect(9, 1, 6, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRect(10, 2, 4, 3));
        drawPixels(p, ink, {{10, 3}, {12, 3}});
        p.setBrush(Qt::white);
        // Two arrows, one above the other: the upper line points right, with head pixels one step
        // back from its tip at x = 6, and the lower one points left in the same way. The larger
        // design does this with heads two steps deep.
        p.drawRect(QRect(2, 10, 5, 1));
        p.drawRect(QRect(2, 13, 5, 1));
        drawPixels(p, Qt::white, {{5, 9}, {5, 11}, {3, 12}, {3, 14}});
    } else {
        drawMonitorSmall(p, QRect(3, 4, 7, 4), blue, 2);
        drawMonitorSmall(p, QRect(14, 12, 7, 4), red, 2);
        p.setBrush(frame);
        p.drawRect(QRect(13, 3, 9, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRect(14, 4, 7, 4));
        p.setBrush(ink);
        for (const int x : {15, 17, 19})
            p.drawRect(QRect(x, 5, 1, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRect(3, 14, 7, 1));
        p.drawRect(QRect(3, 18, 7, 1));
        drawPixels(p, Qt::white,
                   {{8, 13}, {8, 15}, {7, 12}, {7, 16}, {4, 17}, {4, 19}, {5, 16}, {5, 20}});
    }
}

QImage makeIcon(Game game, int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    if (size < 32) {
        // Only 16 and less use the 16-pixel design; 22 and 24 share the larger one.
        const int grid = size <= 16 ? 16 : 24;
        drawTileSmall(p, size, tileColours(game));
        // Integer halves keep the content on whole pixels: (22 - 24) / 2 moves it by -1, and 24 is
        // not moved at all. The tile is drawn before the move and with the real size, so it fills
        // the icon either way.
        p.translate((size - grid) / 2, (size - grid) / 2);
        if (game == Game::Solo)
            drawSoloSmall(p, grid);
        else
            drawPairSmall(p, grid);
    } else {
        // One scale takes the whole 256-unit drawing to the wanted size. At 32 a unit is an eighth
        // of a pixel, so the tile's 4-unit edge comes out half a pixel wide.
        p.scale(size / 256.0, size / 256.0);
        drawTile(p, detailedTile, detailedTileRadius, tileColours(game));
        drawPicture(p, game);
    }
    // Painting has to be finished before the image is converted. It was done with premultiplied
    // alpha, and the picture handed back for saving has plain alpha.
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

// How far from the centre of a square picture its painted pixels reach.
double reachFromCentre(const QImage& picture) {
    // Only the width is used for both directions, so the picture must be square. Any pixel that is
    // not fully transparent counts, faint shadows included. A blank picture gives 0, which the
    // caller cannot use, since it divides by the result.
    const double middle = picture.width() / 2.0;
    double reach = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0) {
                // the pixel's farthest corner
                const double dx = std::abs(x + 0.5 - middle) + 0.5;
                // Measures to the outer corner of the pixel and not to its middle: in a picture
                // 512 wide, the pixel at x = 0 is 255.5 + 0.5 = 256 from the centre.
                const double dy = std::abs(y + 0.5 - middle) + 0.5;
                reach = std::max(reach, std::hypot(dx, dy));
            }
    return reach;
}

// A launcher cuts a maskable icon to its own shape, a circle at the
// smallest: the tile's colours fill the whole square, and the detailed
// icon's picture, without its tile, is shrunk about the centre until it
// lies within the central circle of 80 % of the width that every shape
// keeps.
QImage makeMaskableIcon(Game game, int size) {
    QImage alone(size, size, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    QPainter measure(&alone);
    measure.setRenderHint(QPainter::Antialiasing);
    // This first drawing only serves to measure. It must use the same scale as the final one at
    // the end, or the factor worked out from it would not fit.
    measure.scale(size / 256.0, size / 256.0);
    drawPicture(measure, game);
    measure.end();
    // a pixel to spare for the smoothing of the edges
    const double fit = (0.4 * size - 1) / reachFromCentre(alone);

    // The kept circle has a radius of 0.4 times the size: 204.8 at 512, or 203.8 with the spare
    // pixel. If the picture reached 230 pixels, the factor would be about 0.886. A picture already
    // smaller than the circle would be enlarged to fill it.
    QImage icon(size, size, QImage::Format_RGB32);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const TileColours colours = tileColours(game);
    QLinearGradient shade(0, 0, 0, size);
    shade.setColorAt(0.0, colours.light);
    shade.setColorAt(1.0, colours.dark);
    // A new QImage starts with undefined pixels, and this fill covers them all, so it has to come
    // before anything that blends with what lies below.
    p.fillRect(icon.rect(), shade);
    QPainterPath square;
    square.addRect(icon.rect());
    gloss(p, square, QRectF(-0.1 * size, -0.5 * size, 1.2 * size, size), 110);
    // Read from the last call to the first: canvas units become pixels, the centre moves to the
    // origin, the picture is shrunk there, and the centre moves back. Any other order would shrink
    // it towards a corner.
    p.translate(size / 2.0, size / 2.0);
    p.scale(fit, fit);
    p.translate(-size / 2.0, -size / 2.0);
    p.scale(size / 256.0, size / 256.0);
    drawPicture(p, game);
    p.end();
    return icon;
}

// Output.

bool savePicture(const QImage& picture, const QString& path) {
    // 24-bit uncompressed
    if (!picture.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "makedata: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// UTF-8 help source -> Windows-1251 with CR LF line ends and a final CR LF.
bool convertHelp(const QString& source, const QString& path) {
    // The target is opened only after the text has been read and encoded, so a missing source or a
    // character that does not fit leaves an existing file untouched.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makedata: cannot read %s\n", qPrintable(source));
        return false;
    }
    // Bytes that are not valid UTF-8 become the replacement character, which windows-1251 lacks,
    // so a damaged source ends in the encoding error below.
    QString text = QString::fromUtf8(in.readAll());
    // Removing each CR first lets sources with either kind of line end give the same result. "a",
    // CR, LF, "b" becomes "a", LF, "b", then gains a final LF, and then each LF becomes CR LF.
    // Without this step a source with CR LF would end up with CR CR LF. An empty source comes out
    // as one empty line.
    text.remove(QLatin1Char('\r'));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid()) {
        std::fprintf(stderr, "makedata: no windows-1251 encoder in this Qt\n");
        return false;
    }
    // The encoder does its work when the result is turned into a QByteArray, so the type is spelt
    // out here, and the error state may be asked for only after this line.
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        std::fprintf(stderr, "makedata: %s has characters outside windows-1251\n",
                     qPrintable(source));
        return false;
    }
    QFile out(path);
    // Opened without Qt's text mode, so the line ends prepared above are written as they are and
    // not translated a second time.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "makedata: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// <dir>/icons/hicolor/<N>x<N>/apps/org.knb.<game>.png, as the icon theme
// layout installs them.
bool saveIcons(const QDir& dir, Game game) {
    const QString name = game == Game::Solo ? QStringLiteral("org.knb.solotoss.png")
                                            : QStringLiteral("org.knb.pairtoss.png");
    for (const int size : iconSizes) {
        // The single argument fills both places of %1: 48 gives icons/hicolor/48x48/apps.
        const QString folder = dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps").arg(size));
        const QString path = QDir(folder).filePath(name);
        // Creating a folder that already exists counts as success, so the tool can run again over
        // an earlier output. The first failure ends this game's set, and the larger sizes after it
        // are not written.
        if (!QDir().mkpath(folder) || !makeIcon(game, size).save(path, "PNG")) {
            std::fprintf(stderr, "makedata: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// <dir>/icons/maskable/org.knb.pairtoss.png: the web page's icon for a
// phone's home screen; the game against the computer is a page of the same
// site and has none of its own.
bool saveMaskableIcon(const QDir& dir) {
    const QString folder = dir.filePath(QStringLiteral("icons/maskable"));
    const QString path = QDir(folder).filePath(QStringLiteral("org.knb.pairtoss.png"));
    if (!QDir().mkpath(folder) || !makeMaskableIcon(Game::Pair, maskableSize).save(path, "PNG")) {
        std::fprintf(stderr, "makedata: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when the application object is created, so the variable has to
    // be set before that. The offscreen one lets the tool run without a display, as on a build
    // server; a value already set by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt takes the options it knows out of
    // the arguments and corrects the count. What is left must be the directory alone.
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedata <output-dir>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "makedata: cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    // The function is called whatever ok holds, so one failed output does not keep the others from
    // being made and each failure prints its own line. Once false, ok stays false.
    ok &= savePicture(makeBoard(), dir.filePath("knb0.bmp"));
    ok &= savePicture(makeLost(), dir.filePath("knb1.bmp"));
    ok &= savePicture(makeWon(), dir.filePath("knb2.bmp"));
    ok &= savePicture(makeDraw(), dir.filePath("knb3.bmp"));
    ok &= savePicture(makeNone(), dir.filePath("knb4.bmp"));
    // Paths starting with a colon are read from the resources built into the program, so the help
    // sources need not be present when it runs. The letters in the file names do not follow the
    // order of the games: b is solotoss and a is pairtoss.
    ok &= convertHelp(":/help/solotoss.txt", dir.filePath("knb2b.txt"));
    ok &= convertHelp(":/help/pairtoss.txt", dir.filePath("knb2a.txt"));
    // The English help beside each Russian one, in the same encoding, so
    // that one reader reads them all.
    ok &= convertHelp(":/help/solotoss.en.txt", dir.filePath("knb2b.en.txt"));
    ok &= convertHelp(":/help/pairtoss.en.txt", dir.filePath("knb2a.en.txt"));
    ok &= saveIcons(dir, Game::Solo);
    ok &= saveIcons(dir, Game::Pair);
    ok &= saveMaskableIcon(dir);
    return ok ? 0 : 1;
}
