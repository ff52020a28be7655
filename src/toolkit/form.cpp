// SPDX-License-Identifier: MIT
#include "form.h"

#include "guard.h"
#include "keys.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace toolkit {
namespace {

// Key preview sees a key at the control that has the focus; if that control
// passes the key on to the window, the window must not handle it twice. The
// event object is the same all along its way, so it carries a mark.
constexpr quint64 previewedMark = 0x4b4e'4200'0000'0001ULL;

} // namespace

Form::Form(QWidget* parent) : QWidget(parent), canvas_(*this) {
    // Qt then skips erasing the background, since paintEvent covers the exposed area from the
    // canvas image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The form filters its own events too, so keys pressed while the window itself has the focus
    // also reach keyDown.
    installEventFilter(this);
}

void Form::setDesign(const FormSpec& design) {
    setWindowTitle(design.caption);
    move(design.outer.topLeft());
    // An outer size of 400 x 300 leaves a client area of 392 x 273: 8 off the width, 8 + 19 off
    // the height.
    resize(design.outer.width() - 2 * frameBorder,
           design.outer.height() - captionHeight - 2 * frameBorder);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, design.color);
    setPalette(palette);
    const QFont font = makeFont(design.font);
    setFont(font);
    canvas_.setBrushColor(design.color);
    canvas_.setFont(font);
    canvas_.setFontColor(Qt::black);
}

void Form::invalidate(const QRect& rect) {
    repaintRegion(rect.isEmpty() ? QRegion(this->rect()) : QRegion(rect));
}

// The clip keeps the paint handler inside the region just filled, so the rest of the canvas stays
// as drawn. guardedWith catches a failing handler, so the clip is lifted in that case too.
void Form::repaintRegion(const QRegion& region) {
    canvas_.resize(size(), devicePixelRatioF());
    canvas_.fill(region);
    canvas_.setClip(region);
    guardedWith([this](const QString& message) { reportLater(message); },
                [this] { paintCanvas(); });
    canvas_.setClip(QRegion());
}

void Form::reportLater(const QString& message) {
    reports_ << message;
    // The flag stays set from here until the queue is empty, so only one showReports is pending or
    // running at a time.
    if (reporting_)
        return;
    reporting_ = true;
    QTimer::singleShot(0, this, [this] { showReports(); });
}

void Form::showReports() {
    // A box runs an event loop of its own, in which more reports may come:
    // they join the queue instead of opening a box over this one.
    const QPointer<Form> self(this);
    // The window may be destroyed while a box is open, so self is tested before reports_ is
    // touched again. Each message leaves the queue before its box opens.
    while (self && !reports_.isEmpty())
        reportError(reports_.takeFirst());
    if (self)
        reporting_ = false;
}

void Form::showModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    // If the window was hidden again during show(), that hide found no loop to quit, and starting
    // one now would wait for a close that has already happened.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::enableKeyPreview() {
    for (QWidget* child : findChildren<QWidget*>())
        previewKeysOf(*child);
}

void Form::previewKeysOf(QWidget& control) {
    control.installEventFilter(this);
}

void Form::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = canvas_.image();
    const qreal ratio = image.devicePixelRatio();
    for (const QRect& rect : event->region()) {
        // The image is in device pixels: at ratio 2 the rectangle at (10, 20) sized 30 x 40 reads
        // from (20, 40), sized 60 x 80.
        const QRectF source(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
        painter.drawImage(QRectF(rect), image, source);
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    canvas_.resize(size(), devicePixelRatioF());
    // A hidden window skips the work, because showEvent repaints all of it.
    if (isVisible())
        repaintRegion(rect());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    repaintRegion(rect());
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as on minimising, and must not end
    // showModal.
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            repaintRegion(rect());
    }
}

void Form::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press that a child control ignores travels up to the window; it belongs to the child, so
    // mouseDown does not run.
    if (childAt(at))
        return;
    guarded([&] { mouseDown(event->button(), at.x(), at.y()); });
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->timestamp() != previewedMark) {
            key->setTimestamp(previewedMark);
            guarded([&] { keyDown(virtualKey(*key)); });
        }
    }
    // The base filter returns false, so the control still receives the key after keyDown has seen
    // it.
    return QWidget::eventFilter(watched, event);
}

} // namespace toolkit
