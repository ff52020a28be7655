// SPDX-License-Identifier: MIT
#include "windowcanvas.h"

#include "picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace toolkit {

// Keeps a picture of a window in an image and tells the window which part to show again. Lines,
// text and pictures go through paint, which applies the clip and then calls changed; fill skips
// paint and so ignores the clip. Until resize has made an image, drawing calls leave nothing
// behind, though lineTo still moves the pen. The owner is held by reference and must outlive the
// canvas.
WindowCanvas::WindowCanvas(QWidget& owner) : owner_(owner) {}

// The old picture is kept at the top left and only the newly gained area shows the brush; a
// smaller size cuts it off. The inner block ends the painter before the image it paints on is
// moved away.
void WindowCanvas::resize(const QSize& size, qreal devicePixelRatio) {
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    if (image_.size() == device && image_.devicePixelRatio() == devicePixelRatio)
        return;
    QImage grown(device, QImage::Format_RGB32);
    grown.setDevicePixelRatio(devicePixelRatio);
    grown.fill(brush_);
    if (!image_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

QSize WindowCanvas::size() const {
    return (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
}

void WindowCanvas::setFontPointSize(int points) {
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72 = 11, 10 points
    // give 996 / 72 = 13.
    font_.setPixelSize((points * 96 + 36) / 72);
}

template <class Draw> void WindowCanvas::paint(const QRect& changedRect, Draw&& draw) {
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    if (!clip_.isEmpty())
        painter.setClipRegion(clip_);
    draw(painter);
    changed(changedRect);
}

void WindowCanvas::lineTo(int x, int y) {
    const QPoint from = penPos_;
    const QRect bounds = QRect(from, QPoint(x, y)).normalized();
    penPos_ = QPoint(x, y);
    if (from == penPos_)
        return;
    // A row or a column, the end point left out, is filled as the row of its
    // points' 1-pixel squares: the very device pixels the points would
    // cover, at any pixel ratio, in one rectangle.
    if (from.x() == x || from.y() == y) {
        // The last point drawn lies one step short of the end. From (2,5) to (6,5) it is (5,5),
        // and the rectangle spans x 1.5 to 5.5: four squares.
        const QPoint last = from.x() == x ? QPoint(x, y + (from.y() < y ? -1 : 1))
                                          : QPoint(x + (from.x() < x ? -1 : 1), y);
        const QRectF points(
            QPointF(std::min(from.x(), last.x()) - 0.5, std::min(from.y(), last.y()) - 0.5),
            QPointF(std::max(from.x(), last.x()) + 0.5, std::max(from.y(), last.y()) + 0.5));
        paint(bounds, [&](QPainter& painter) { painter.fillRect(points, pen_); });
        return;
    }
    // Any other line point by point, by Bresenham, leaving out the end point.
    std::vector<QPoint> points;
    int atX = from.x(), atY = from.y();
    const int dx = std::abs(x - atX), dy = -std::abs(y - atY);
    const int stepX = atX < x ? 1 : -1, stepY = atY < y ? 1 : -1;
    int error = dx + dy;
    while (atX != x || atY != y) {
        points.emplace_back(atX, atY);
        // Both tests use the value from before either step, so one round can move diagonally. From
        // (0,0) to (3,1) the points are (0,0), (1,0) and (2,1).
        const int twiceError = 2 * error;
        if (twiceError >= dy) {
            error += dy;
            atX += stepX;
        }
        if (twiceError <= dx) {
            error += dx;
            atY += stepY;
        }
    }
    paint(bounds, [&](QPainter& painter) {
        painter.setPen(QPen(pen_, 1));
        painter.drawPoints(points.data(), static_cast<int>(points.size()));
    });
}

void WindowCanvas::textOut(int x, int y, const QString& text, int minWidth) {
    const QFontMetrics metrics(font_);
    const QRect box(x, y, std::max(metrics.horizontalAdvance(text), minWidth), metrics.height());
    paint(box, [&](QPainter& painter) {
        painter.fillRect(box, brush_);
        painter.setFont(font_);
        painter.setPen(fontColor_);
        // drawText wants the baseline, hence the ascent added to the top edge.
        painter.drawText(x, y + metrics.ascent(), text);
    });
}

void WindowCanvas::draw(int x, int y, const Picture& picture) {
    if (picture.isEmpty())
        return;
    paint(QRect(QPoint(x, y), picture.image().size()),
          [&](QPainter& painter) { painter.drawImage(QPoint(x, y), picture.image()); });
}

void WindowCanvas::fill(const QRegion& region) {
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), brush_);
    changed(region.boundingRect());
}

QColor WindowCanvas::pixel(int x, int y) const {
    const qreal ratio = image_.devicePixelRatio();
    const QPoint device(qRound(x * ratio), qRound(y * ratio));
    // Also true of a canvas without an image: the answer is then an invalid colour.
    if (!image_.rect().contains(device))
        return QColor();
    return image_.pixelColor(device);
}

void WindowCanvas::changed(const QRect& rect) {
    // One pixel more on each side, as lineTo's squares reach half a pixel beyond their points.
    owner_.update(rect.adjusted(-1, -1, 1, 1));
}

} // namespace toolkit
