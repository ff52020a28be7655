// SPDX-License-Identifier: MIT
#include "controls.h"

#include "keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace toolkit {

namespace {

void substituteMissingFaces() {
    static const bool done = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Lucida Console"),
            {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        return true;
    }();
    (void)done;
}

} // namespace

QFont makeFont(const FontSpec& design) {
    substituteMissingFaces();
    const bool mono = design.face == Face::Mono;
    QFont font(mono ? QStringLiteral("Lucida Console") : QStringLiteral("MS Sans Serif"));
    font.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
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
    move(design.at);
    setCaption(design.caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    adjustSize();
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

} // namespace toolkit
