// SPDX-License-Identifier: MIT
#include "controls.h"

#include "keys.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyle>

namespace toolkit {

QString installedFamily(const QString& wanted, Face face) {
    // The families of the font database, which Qt reads once in any case; a
    // family that several foundries make is listed as "Family [Foundry]".
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0 ||
            family.startsWith(wanted + QStringLiteral(" ["), Qt::CaseInsensitive))
            return wanted;
    QFont kind;
    kind.setStyleHint(face == Face::Mono ? QFont::Monospace : QFont::SansSerif);
    return kind.defaultFamily();
}

QFont makeFont(const FontSpec& design) {
    // Chosen once, when the first font is made.
    static const QString sans = installedFamily(sansFamily, Face::Sans);
    static const QString mono = installedFamily(monoFamily, Face::Mono);
    const bool isMono = design.face == Face::Mono;
    QFont font(isMono ? mono : sans);
    font.setStyleHint(isMono ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(design.pixelHeight);
    font.setBold(design.bold);
    if (design.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, design.letterSpacing);
    return font;
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

Label::Label(QWidget* parent, const LabelSpec& design) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(makeFont(design.font));
    if (design.color.isValid())
        setTextColor(*this, design.color);
    // Sized by the program alone: Qt would otherwise size a label it shows
    // for the first time, measuring even an empty caption.
    setGeometry(QRect(design.at, QSize(0, 0)));
    setCaption(design.caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    fitted_ = false;
    fitCaption();
}

void Label::fitCaption() {
    if (fitted_ || !isVisible())
        return;
    if (text().isEmpty())
        resize(0, height());
    else
        resize(captionSize());
    fitted_ = true;
}

// The size Qt's label gives its caption on one line, with no frame and no
// indent as ours have (its size hint), measured once: Qt's label lays the
// caption out three times over to tell it.
QSize Label::captionSize() const {
    const int flags = (QStyle::visualAlignment(layoutDirection(), alignment()) &
                       ~(Qt::AlignVCenter | Qt::AlignHCenter)) |
                      Qt::TextExpandTabs;
    const QSize text =
        fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(flags), caption()).size();
    const QMargins margins = contentsMargins();
    return QSize(text.width() + 2 * margin() + margins.left() + margins.right(),
                 text.height() + 2 * margin() + margins.top() + margins.bottom());
}

void Label::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    fitCaption();
}

Edit::Edit(QWidget* parent, const EditSpec& design) : QLineEdit(parent) {
    setGeometry(design.rect);
    setFont(makeFont(design.font));
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (onChange)
            guarded(onChange);
    });
}

void Edit::setText(const QString& text) {
    if (text != this->text())
        QLineEdit::setText(text);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKey(*event);
    if (onKeyDown)
        guarded([&] { onKeyDown(key); });
    QLineEdit::keyPressEvent(event);
}

void Edit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !isVisible()) {
        fontPending_ = true;
        QWidget::changeEvent(event);
        return;
    }
    QLineEdit::changeEvent(event);
}

void Edit::showEvent(QShowEvent* event) {
    if (fontPending_) {
        fontPending_ = false;
        QEvent fontChange(QEvent::FontChange);
        QLineEdit::changeEvent(&fontChange);
    }
    QLineEdit::showEvent(event);
}

} // namespace toolkit
