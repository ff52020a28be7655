#include "design.h"
#include "gameapp.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    return shared::runGame<pair::TForm1>(argc, argv, pair::design::help);
}
