#include "controls.h"

#include "guard.h"
#include "keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace toolkit {

namespace {

// The old faces are not on Linux; the nearest in width and look that Debian
// ships with Cyrillic stand in for them.
void substituteOldFaces() {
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

QFont designFont(const QString& family, int pixelHeight, bool bold) {
    substituteOldFaces();
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont sansFont(int pixelHeight, bool bold) {
    QFont font = designFont(QStringLiteral("MS Sans Serif"), pixelHeight, bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont monoFont(int pixelHeight, bool bold) {
    QFont font = designFont(QStringLiteral("Lucida Console"), pixelHeight, bold);
    font.setStyleHint(QFont::Monospace);
    return font;
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry,
                        const QFont& font, std::function<void()> handler) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setFont(font);
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { guarded(handler); });
    return button;
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

Label::Label(QWidget* parent, int left, int top, const QFont& font, const QString& caption)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    move(left, top);
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

Edit::Edit(QWidget* parent, const QRect& geometry, const QFont& font, int maxLength)
    : QLineEdit(parent) {
    setGeometry(geometry);
    setFont(font);
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (onChange)
            guarded(onChange);
    });
}

void Edit::setText(const QString& text) {
    if (text == this->text())
        return;
    QLineEdit::setText(text);
    if (onChange)
        onChange();
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKey(*event);
    if (onKeyDown)
        guarded([&] { onKeyDown(key); });
    QLineEdit::keyPressEvent(event);
}

} // namespace toolkit
