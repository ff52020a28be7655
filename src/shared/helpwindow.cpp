// SPDX-License-Identifier: MIT
#include "helpwindow.h"

#include "controls.h"
#include "datafolder.h"
#include "errors.h"
#include "textfile.h"
#include "windowdesign.h"

namespace shared {

TForm2::TForm2(const HelpDesign& design, const QString& dataFolder)
    : fileName_(dataPath(dataFolder, design.fileName)) {
    setDesign(
        {design::helpWindowCaption, design.outer, design::helpWindowColor, design::helpWindowFont});

    Button1 =
        toolkit::makeButton(this, {design.buttonCaption, design.button, design::helpCloseFont},
                            [this] { Button1Click(); });
    Button1->setFocus();
}

void TForm2::knb2_1() {
    try {
        toolkit::TextFileReader file(fileName_);
        // Lines below the window's lower edge are read, so that a failure
        // anywhere in the file is still reported, but neither decoded nor
        // drawn: a long file costs a read, not a drawing of every line.
        const int shownLines = (canvas().size().height() - 1) / lineStep;
        lineNo_ = 0;
        while (!file.atEnd()) {
            if (lineNo_ >= shownLines) {
                file.skipLine();
                continue;
            }
            ++lineNo_;
            lineText_ = toolkit::fromWindows1251(file.readLine());
            canvas().textOut(lineLeft, lineStep * lineNo_, lineText_);
        }
        reportedFailure_.clear();
    } catch (const toolkit::InOutError& e) {
        const QString failure = QString::fromStdString(e.message());
        if (failure != reportedFailure_) {
            reportedFailure_ = failure;
            reportLater(failure);
        }
    }
}

void TForm2::hideEvent(QHideEvent* event) {
    reportedFailure_.clear();
    toolkit::Form::hideEvent(event);
}

} // namespace shared
