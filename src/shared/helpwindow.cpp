// SPDX-License-Identifier: MIT
#include "helpwindow.h"

#include "controls.h"
#include "datafolder.h"
#include "errors.h"
#include "textfile.h"
#include "windowdesign.h"

#include <QFileInfo>

namespace shared {

QString helpFileIn(const texts::Language& language, const QString& dataFolder,
                   const QString& fileName) {
    if (language == texts::Language())
        return fileName;
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString own =
        fileName.left(dot) + QLatin1Char('.') +
        QString::fromLatin1(language.code().data(), qsizetype(language.code().size())) +
        fileName.mid(dot);
    return QFileInfo::exists(dataPath(dataFolder, own)) ? own : fileName;
}

HelpWindow::HelpWindow(const HelpDesign& design, const QString& dataFolder, const QString& title)
    : fileName_(dataPath(dataFolder, design.fileName)) {
    setDesign({title.isEmpty() ? design::helpWindowCaption : title, design.outer,
               design::helpWindowColor, design::helpWindowFont});

    closeButton = toolkit::makeButton(
        this, {design.buttonCaption, design.button, design::helpCloseFont}, [this] { close(); });
    closeButton->setFocus();
}

void HelpWindow::listHelpFile() {
    try {
        toolkit::TextFileReader file(fileName_);
        // Lines below the window's lower edge are read, so that a failure
        // anywhere in the file is still reported, but neither decoded nor
        // drawn: a long file costs a read, not a drawing of every line. Line
        // n stands at lineStep * n, so the last line shown is the last one
        // whose top is still inside the window.
        const int shownLines = (canvas().size().height() - 1) / lineStep;
        int lineNo = 0;
        while (!file.atEnd()) {
            if (lineNo >= shownLines) {
                file.skipLine();
                continue;
            }
            ++lineNo;
            canvas().textOut(lineLeft, lineStep * lineNo,
                             toolkit::fromWindows1251(file.readLine()));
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

void HelpWindow::hideEvent(QHideEvent* event) {
    reportedFailure_.clear();
    toolkit::Form::hideEvent(event);
}

} // namespace shared
