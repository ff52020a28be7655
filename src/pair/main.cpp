// SPDX-License-Identifier: MIT
#include "design.h"
#include "gameapp.h"
#include "matchstore.h"
#include "pairwindow.h"

int main(int argc, char* argv[]) {
    // The match is kept in the player's state folder between runs.
    return shared::runGame<pair::PairWindow>(
        argc, argv,
        {"pairtoss", "org.knb.pairtoss",
         "Камень-Ножницы-Бумага на двоих: ходы передаются числами между двумя копиями игры.",
         pair::design::help},
        pair::defaultStateFolder(), pair::fair::protocolCost);
}
