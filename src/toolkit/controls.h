// SPDX-License-Identifier: MIT
#pragma once

#include "guard.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>

#include <functional>

namespace toolkit {

// A font of the design: a sans-serif or monospaced face at a character height
// in pixels. The faces are Liberation Sans and Liberation Mono (Debian's
// fonts-liberation), with Cyrillic letters. Where one is not installed, the
// system's default sans-serif or monospaced face stands in, asked for by its
// own name, so that no font is ever asked for under a name the system lacks
// (fontconfig would search for a stand-in on every use).
enum class Face { Sans, Mono };
inline const QString sansFamily = QStringLiteral("Liberation Sans");
inline const QString monoFamily = QStringLiteral("Liberation Mono");
struct FontSpec {
    int pixelHeight = 11;
    bool bold = false;
    Face face = Face::Sans;
    qreal letterSpacing = 0; // pixels added between letters; negative draws tighter
};
QFont makeFont(const FontSpec& design);

// The family that stands for a face: wanted where it is installed, else the
// system's default family of the face's kind. Needs the application.
QString installedFamily(const QString& wanted, Face face);

// The design of a control: where it stands, its font and its caption.
struct ButtonSpec {
    QString caption;
    QRect rect;
    FontSpec font;
};
struct LabelSpec {
    QPoint at; // a label sizes itself to its caption from its top-left corner
    FontSpec font;
    QString caption = {};
    QColor color = {}; // the palette's text colour when invalid
};
// How many characters a box takes is the game's rule, which it applies to
// what is typed or pasted (a number pasted with blanks around it keeps its
// digits); the box itself takes what Qt's boxes take.
struct EditSpec {
    QRect rect;
    FontSpec font;
};

void setTextColor(QWidget& widget, const QColor& color);

// A push button, radio button or check box at its design place; its clicks
// run handler, when given, through the error guard.
template <class Button = QPushButton>
Button* makeButton(QWidget* parent, const ButtonSpec& design, std::function<void()> handler = {}) {
    auto* button = new Button(design.caption, parent);
    button->setGeometry(design.rect);
    button->setFont(makeFont(design.font));
    if (handler)
        QObject::connect(button, &Button::clicked, button,
                         [handler = std::move(handler)] { guarded(handler); });
    return button;
}

// Puts plain text on the clipboard for the player to paste elsewhere.
void setClipboardText(const QString& text);

// A label that sizes itself to its caption, so that a longer caption is never
// cut and a shorter one leaves nothing of the longer behind. Measuring a
// caption loads its font, so a label measures only what it shows: a hidden
// label when it is shown, and an empty one not at all (it is then no wider
// than nothing, and never stands in the way of a press on the window).
class Label : public QLabel {
public:
    Label(QWidget* parent, const LabelSpec& design);
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitCaption();
    QSize captionSize() const;

    bool fitted_ = false; // the size is that of the caption
};

// A one-line edit box whose change handler runs when the player changes its
// text (typing, pasting, deleting), through the error guard; text the
// program sets never runs it, so nothing the program shows comes back as
// typing. Setting the text it already has changes nothing (not even where
// the cursor stands). Laying its text out loads its font, so a hidden box
// takes a new font when it is shown (font() tells the new font at once).
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const EditSpec& design);

    void setText(const QString& text);

    std::function<void()> onChange;
    std::function<void(int virtualKey)> onKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool fontPending_ = false; // a font set while hidden, not yet laid out
};

} // namespace toolkit
