// SPDX-License-Identifier: MIT
#include "design.h"
#include "gameapp.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    return shared::runGame<pair::TForm1>(
        argc, argv,
        {"pairtoss", "org.knb.pairtoss",
         "Камень-Ножницы-Бумага на двоих: ходы передаются числами между двумя копиями игры.",
         pair::design::help});
}
