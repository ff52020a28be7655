#include "design.h"
#include "guard.h"
#include "helpwindow.h"
#include "mainwindow.h"

#include <QApplication>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::setApplicationTitle(QStringLiteral("K-H-Б lorvask"));
    pair::TForm1 form1;
    shared::TForm2 form2(pair::design::help);
    form1.setHelpWindow(&form2);
    // The cup of the won picture serves as the window icon.
    if (const toolkit::Picture* won = form1.pictures.get(shared::Pictures::Won); won && !won->isEmpty())
        QApplication::setWindowIcon(QPixmap::fromImage(won->image()));
    form1.show();
    return app.exec();
}
