#include "helpwindow.h"

#include "controls.h"
#include "errors.h"
#include "guard.h"
#include "textfile.h"

namespace shared {

TForm2::TForm2(const HelpDesign& design) : fileName_(design.fileName) {
    setDesign(QStringLiteral("Помощь К-Н-Б"), design.outer, QColor(0xF0, 0xF0, 0xF0),
              toolkit::sansFont(16));

    Button1 = toolkit::makeButton(this, design.buttonCaption, design.button, toolkit::sansFont(15),
                                  [this] { Button1Click(); });
    Button1->setFocus();
}

void TForm2::knb2_1() {
    try {
        toolkit::TextFileReader file(fileName_);
        lineNo_ = 0;
        while (!file.atEnd()) {
            ++lineNo_;
            lineText_ = toolkit::fromWindows1251(file.readLine());
            canvas().textOut(lineLeft, lineStep * lineNo_, lineText_);
        }
        reportedFailure_.clear();
    } catch (const toolkit::InOutError& e) {
        const QString failure = QString::fromStdString(e.what());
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
