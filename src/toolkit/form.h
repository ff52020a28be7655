// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "windowcanvas.h"

#include <QStringList>
#include <QWidget>

class QEventLoop;

namespace toolkit {

// The design of a window: its caption, its place and outer size (frame and
// title bar included), its colour and its font.
struct FormSpec {
    QString caption;
    QRect outer;
    QColor color;
    FontSpec font;
};

// A window that draws on its canvas at once and repaints itself (fills with
// the window colour, then runs its paint handler) when it is first shown,
// resized, restored or invalidated. It sees every key before the control
// that has the focus (key preview), and turns every failure raised in one of
// its handlers into an error box.
class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);

    WindowCanvas& canvas() { return canvas_; }
    const WindowCanvas& canvas() const { return canvas_; }

    // The client area is the design's outer size less a thin sizing frame on
    // every side and a title bar.
    static constexpr int frameBorder = 4;
    static constexpr int captionHeight = 19;

    // Takes the window's design. The canvas draws on the window colour in the
    // window's font, in black.
    void setDesign(const FormSpec& design);

    // Repaints part of the window (all of it for an empty rectangle), as when
    // another window that covered it goes away.
    void invalidate(const QRect& rect = QRect());

    // Shows the window and returns when it has been closed; meanwhile the
    // other windows of the program take no input.
    void showModal();

    // Routes the keys of every control already on the window through keyDown
    // first. Call once the controls exist.
    void enableKeyPreview();
    // The same for one control, made after that.
    void previewKeysOf(QWidget& control);

protected:
    // The window's own handlers; failures raised in them become error boxes.
    virtual void paintCanvas() {}
    virtual void keyDown(int /*virtualKey*/) {}
    virtual void mouseDown(Qt::MouseButton /*button*/, int /*x*/, int /*y*/) {}

    // Shows an error box once the current event is over: repaints run inside
    // Qt's show and resize handling, where no modal box may open. Messages
    // given while a box is open wait their turn: one box at a time, never
    // one inside another.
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

    void showReports();

    WindowCanvas canvas_;
    QEventLoop* modalLoop_ = nullptr;
    QStringList reports_;    // error boxes still to show
    bool reporting_ = false; // they are being shown, or soon will be
};

} // namespace toolkit
