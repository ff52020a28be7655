// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "gamewindow.h"
#include "solosession.h"

#include <QPushButton>

namespace solo {

// The window of the game against the computer: every pick is a round. The
// window hands picks and "новая игра" to its session and draws the screen
// the session composes.
class SoloWindow : public shared::GameWindow {
public:
    // dataFolder: where the pictures are read from; the current directory for
    // the empty text. language: what the session speaks.
    explicit SoloWindow(const QString& dataFolder = QString(), texts::Language language = {});

    toolkit::Label* creditLabel;
    QPushButton* exitButton;    // "выход"
    QPushButton* newGameButton; // "новая игра"

    // Draws the board, the grid, the score and the verdict picture.
    void paintWindow() override;
    // Start-up: the pictures, the first verdict, the seed, the offsets, the font.
    void startUp();
    // "выход": ends the program at once.
    void exitGame();
    // The player picks a move: its digit is drawn, the computer draws its
    // move, and the round is scored and shown.
    void playRound(rules::Move pick);
    // Shows the round just judged: the score and the verdict picture.
    void showRound();
    // Esc ends the program; 1, 2, 3 pick a cell.
    void keyPressed(int key) override;
    // A press inside a cell picks it.
    void mousePressed(int x, int y) override;
    // "новая игра": the score back to zero and a fresh seed.
    void startNewGame();

    SoloSession session;
    // The session's game: its rules, the computer's draws and the score.
    Game& game;

private:
    void drawScore(bool wipeNames);
    int moveNameFieldWidth() const;
    QPoint verdictPlace() const;
};

} // namespace solo
