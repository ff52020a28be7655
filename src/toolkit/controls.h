#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace toolkit {

// The fonts of the old design: a face by name at a character height in
// pixels. Faces that this machine lacks fall back to one of the same kind.
QFont designFont(const QString& family, int pixelHeight, bool bold = false);
QFont sansFont(int pixelHeight, bool bold = false);
QFont monoFont(int pixelHeight, bool bold = false);

void setTextColor(QWidget& widget, const QColor& color);

// A push button at its design place; its clicks run handler through the
// error guard.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry,
                        const QFont& font, std::function<void()> handler);

// Puts plain text on the clipboard for the player to paste elsewhere.
void setClipboardText(const QString& text);

// A label that sizes itself to its caption, as the old labels did.
class Label : public QLabel {
public:
    Label(QWidget* parent, int left, int top, const QFont& font, const QString& caption = {});
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
};

// A one-line edit box whose change handler runs whenever its text changes:
// from the player's typing through the error guard, and from setText() in the
// program's own code directly, so that a failure there abandons the caller as
// well. Setting the text it already has runs nothing.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const QRect& geometry, const QFont& font, int maxLength);

    void setText(const QString& text);

    std::function<void()> onChange;
    std::function<void(int virtualKey)> onKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace toolkit
