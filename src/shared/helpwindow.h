// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"
#include "texts.h"

#include <QPushButton>
#include <QRect>
#include <QString>

namespace shared {

// The help file of a language beside the Russian one: "knb2a.txt" in English
// is "knb2a.en.txt". Where the data folder has none, the Russian one.
QString helpFileIn(const texts::Language& language, const QString& dataFolder,
                   const QString& fileName);

// What differs between the two programs' help windows.
struct HelpDesign {
    QRect outer;           // position and outer size
    QRect button;          // the close button's place in the client area
    QString buttonCaption; // "Закрыть" or "закрыть"
    QString fileName;      // the help file's name
};

// The help window: lists a help file line by line, read afresh on every paint
// so that the file can change while the program runs. It draws the lines the
// window can show, the one its lower edge cuts through included.
class HelpWindow : public toolkit::Form {
public:
    // dataFolder: where the help file is read from; the current directory for
    // the empty text. title: the window's caption, design::helpWindowCaption
    // when empty.
    explicit HelpWindow(const HelpDesign& design, const QString& dataFolder = QString(),
                        const QString& title = QString());

    QPushButton* closeButton; // hides the window

    // Lists the help file on the window, one line every lineStep px from
    // lineLeft; a file that cannot be read is reported once per showing.
    void listHelpFile();

    // The file it lists.
    const QString& fileName() const { return fileName_; }

    static constexpr int lineLeft = 30;
    static constexpr int lineStep = 19;

protected:
    void paintCanvas() override { listHelpFile(); }
    void hideEvent(QHideEvent* event) override;

private:
    QString fileName_;
    // The read failure already reported during this showing: repaints that
    // fail the same way report nothing new.
    QString reportedFailure_;
};

} // namespace shared
