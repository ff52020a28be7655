// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

#include <QPushButton>
#include <QRect>
#include <QString>

namespace shared {

// What differs between the two programs' help windows.
struct HelpDesign {
    QRect outer;           // position and outer size
    QRect button;          // the close button's place in the client area
    QString buttonCaption; // "Закрыть" or "закрыть"
    QString fileName;      // the help file's name
};

// The help window: lists a help file line by line, read afresh on every paint
// so that the file can change while the program runs. It draws the lines the
// window can show.
class TForm2 : public toolkit::Form {
public:
    // dataFolder: where the help file is read from; the current directory for
    // the empty text.
    explicit TForm2(const HelpDesign& design, const QString& dataFolder = QString());

    QPushButton* Button1;

    // Paint handler: lists the help file.
    void FormPaint() { knb2_1(); }
    // Lists the help file on the window, one line every 19 px.
    void knb2_1();
    // Closes the help window.
    void Button1Click() { close(); }

    static constexpr int lineLeft = 30;
    static constexpr int lineStep = 19;

protected:
    void paintCanvas() override { FormPaint(); }
    void hideEvent(QHideEvent* event) override;

private:
    QString fileName_;
    QString lineText_;
    int lineNo_ = 0;
    // The read failure already reported during this showing: repaints that
    // fail the same way report nothing new.
    QString reportedFailure_;
};

} // namespace shared
