#include "design.h"
#include "guard.h"
#include "helpwindow.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::setApplicationTitle(QStringLiteral("K-H-Б lorvask"));
    pair::TForm1 form1;
    shared::TForm2 form2(pair::design::help);
    form1.setHelpWindow(&form2);
    form1.show();
    return app.exec();
}
