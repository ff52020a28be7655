// SPDX-License-Identifier: MIT
#include "design.h"
#include "gameapp.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    return shared::runGame<solo::TForm1>(argc, argv,
                                         {"solotoss", "org.knb.solotoss",
                                          "Камень-Ножницы-Бумага: вы против компьютера.",
                                          solo::design::help});
}
