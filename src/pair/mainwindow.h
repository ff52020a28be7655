// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "exchange.h"
#include "fairplay.h"
#include "gamestate.h"
#include "gamewindow.h"
#include "matchstate.h"
#include "random.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <string>

namespace pair {

// The window of the exchange game: two copies, one per player, keep the same
// score by passing key halves and eight-digit numbers between them by hand.
// In fair play Player 1 sends a commitment before Player 2 picks and opens it
// after, so that neither can cheat (docs/fair-play.md).
class TForm1 : public shared::GameWindow {
public:
    // dataFolder: where the pictures are read from; the current directory for
    // the empty text.
    explicit TForm1(const QString& dataFolder = QString());

    QRadioButton* RadioButton1; // Player 1
    QRadioButton* RadioButton2; // Player 2
    QCheckBox* CheckBox1;       // fair play
    toolkit::Label* Label1;     // "Вы:"
    toolkit::Label* Label2;     // Player 1's score line
    toolkit::Label* Label3;     // Player 2's score line
    toolkit::Label* Label4;     // red prompt: pick, or send the number
    toolkit::Label* Label5;     // the number is on the clipboard
    toolkit::Label* Label6;     // red caption of the receive box
    toolkit::Label* Label7;     // green prompt: take the other player's half
    toolkit::Label* Label11;    // navy error line
    toolkit::Label* Label12;    // round counter
    toolkit::Label* Label13;    // credit
    toolkit::Label* Label14;    // green prompt: send this half
    QPushButton* Button1;       // count: moves the match on
    QPushButton* Button3;       // starts (" новая ") or ends (" конец ") a match
    toolkit::Edit* Edit1;       // send box
    toolkit::Edit* Edit2;       // receive box
    toolkit::Edit* Edit3;       // own half
    toolkit::Edit* Edit4;       // the other player's half

    // Draws the board, the grid, the pick digit and the verdict picture.
    void paintWindow() override;
    // Start-up: the pictures, the idle screen, the seed.
    void FormCreate();
    // Moves the match on by one step: key exchange, count, receive or send.
    void Button1Click();
    // Judges the round and writes the score lines, the round counter and the verdict picture.
    void procik2();
    // Keeps the local pick as this player's move and hands it to the codec.
    void procik3();
    // Hides and empties the exchange boxes and messages for a new match.
    void procik8();
    // Draws the pick digit in its cell, and blanks the other cells.
    void procik9();
    // Opens the key exchange: draws, shows and copies this copy's half.
    void zwb08();
    // Builds the number that carries the local pick (into the work text).
    void zwb11();
    // Checks and decodes the received number in the work text.
    void zwb12();
    // Esc ends the program; 1, 2, 3 pick a cell while a move is wanted.
    void keyPressed(int key) override;
    // A press inside a cell picks it while a move is wanted.
    void mousePressed(int x, int y) override;
    // Starts a match, or ends the one that is on.
    void Button3Click();
    // Enter in the send box counts while no receive box is shown.
    void Edit1KeyDown(int key);
    // Enter in the receive box counts once it holds a whole number.
    void Edit2KeyDown(int key);
    // Enter in the half box runs the key exchange once it holds a whole half.
    void Edit4KeyDown(int key);
    // The count button wakes when the send box holds a whole number.
    void Edit1Change();
    // The count button wakes when the receive box holds a whole number.
    void Edit2Change();
    // The count button wakes when the half box holds a plausible half.
    void Edit4Change();

    rules::GameState state;
    toolkit::Random random;
    Exchange exchange{random};
    MatchState match;
    // What one commitment hash costs. Fair play fixes it; tests make it cheap.
    fair::HashCost fairCost = fair::protocolCost;

    // Whether picks are ignored: no match on, or an exchange box is shown.
    bool pickGateClosed() const;

private:
    // Fair play's steps after the key exchange, in place of the classic ones.
    void fairStep();
    void fairCommit();
    void fairReceiveCommitment();
    void fairSend();
    void fairCount();
    void fairCheckOpening();
    fair::RoundInputs fairInputs() const;
    // Whether the receive box waits for a commitment or an opening.
    bool wantsLongNumber() const;
    // Runs a hash off the window's thread while the window is busy, then
    // finish with its result (or the failure's message) on the window's thread.
    void runBusy(std::function<std::string()> work,
                 std::function<void(const std::string& result)> finish);
    void useBoxDesign(bool fairPlay);
    void setMatchCaption(const QString& caption);
    void setCountCaption(const QString& caption);
    void pickCell(int cell);
    void countAndClear();
    void showOutgoing();
    void showReceiveBox();
    void showSentNumber();
    void sendAndAwaitAnswer();
    void askPlayer1ToPick();
    void askPlayer2ToPick();
    bool digitCheck();
    void failureEnding();
    void wakeOnWholeNumber(const toolkit::Edit& box);
};

} // namespace pair
