#pragma once

#include "windowcanvas.h"

#include <QWidget>

class QEventLoop;

namespace toolkit {

// A window that behaves like the old platform's forms: it draws on its canvas
// at once, repaints in the old sense (fill with the window colour, then run
// the window's paint handler) when it is first shown, resized, restored or
// invalidated, sees every key before the focused control (key preview), and
// turns every failure raised in a handler into an error box.
class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    WindowCanvas& canvas() { return canvas_; }
    const WindowCanvas& canvas() const { return canvas_; }

    // The old design gives the outer size, frame and title bar included; the
    // client area is that less a thin sizing frame and a title bar.
    static constexpr int frameBorder = 4;
    static constexpr int captionHeight = 19;

    // The design values of a window: caption, place and outer size, colour
    // and font. The canvas draws on the window colour in the window's font,
    // in the window-text colour.
    void setDesign(const QString& caption, const QRect& outer, const QColor& color,
                   const QFont& font);

    // Repaints part of the window (all of it for an empty rectangle) in the
    // old sense; stands for another window uncovering it.
    void invalidate(const QRect& rect = QRect());

    // Shows the window and returns when it has been closed; meanwhile the
    // other windows of the program take no input.
    void showModal();

    // Routes the keys of every control already on the window through keyDown
    // first. Call once the controls exist.
    void enableKeyPreview();

protected:
    // The window's own handlers; failures raised in them become error boxes.
    virtual void paintCanvas() {}
    virtual void keyDown(int /*virtualKey*/) {}
    virtual void mouseDown(Qt::MouseButton /*button*/, int /*x*/, int /*y*/) {}

    // Shows an error box once the current event is over: repaints run inside
    // Qt's show and resize handling, where no modal box may open.
    void reportLater(const QString& message);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintRegion(const QRegion& region);

    WindowCanvas canvas_;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace toolkit
