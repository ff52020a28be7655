// SPDX-License-Identifier: MIT
#include "design.h"
#include "gameapp.h"
#include "solowindow.h"

// Starts the solo game: hands the command line, window type, program names, description and help
// text to the shared launcher, returning its result.
int main(int argc, char* argv[]) {
    return shared::runGame<solo::SoloWindow>(argc, argv,
                                             {"solotoss", "org.knb.solotoss",
                                              "Камень-Ножницы-Бумага: вы против компьютера.",
                                              solo::design::help});
}
