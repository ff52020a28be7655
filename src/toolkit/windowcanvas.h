// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>

class QPainter;
class QWidget;

namespace toolkit {

class Picture;

// Drawing straight onto a window. The canvas is an image the size of the
// client area; every call paints into it at once and asks Qt to show the
// changed rectangle, so a grab of the window shows exactly what was drawn.
// Text is drawn opaque on the brush colour, positioned by its top-left
// corner; lines leave out their end point.
class WindowCanvas {
public:
    explicit WindowCanvas(QWidget& owner);

    // Makes the image match the window's client size, cleared to the brush.
    void resize(const QSize& size, qreal devicePixelRatio);
    QSize size() const;

    void setBrushColor(const QColor& color) { brush_ = color; }
    QColor brushColor() const { return brush_; }
    void setPenColor(const QColor& color) { pen_ = color; }
    void setFont(const QFont& font) { font_ = font; }
    const QFont& font() const { return font_; }
    void setFontColor(const QColor& color) { fontColor_ = color; }
    // Sizes the font in points at 96 pixels per inch, as the design gives it.
    void setFontPointSize(int points);

    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    // Clears at least minWidth pixels from x onwards, the text's own box when wider.
    void textOut(int x, int y, const QString& text, int minWidth = 0);
    void draw(int x, int y, const Picture& picture);

    // Fills a region with the brush colour.
    void fill(const QRegion& region);

    // While set, drawing reaches only this region (a repaint of part of the
    // window); an empty region lifts the limit.
    void setClip(const QRegion& region) { clip_ = region; }

    // The colour at a point of the client area.
    QColor pixel(int x, int y) const;
    const QImage& image() const { return image_; }

private:
    // Paints into the image within the clip and shows the changed rectangle.
    template <class Draw> void paint(const QRect& changed, Draw&& draw);
    void changed(const QRect& rect);

    QWidget& owner_;
    QImage image_;
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
    QColor fontColor_ = Qt::black;
    QFont font_;
    QPoint penPos_;
    QRegion clip_;
};

} // namespace toolkit
