// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "gamewindow.h"
#include "hashrunner.h"
#include "match.h"
#include "matchstore.h"
#include "pairsession.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <memory>

namespace pair {

// The window of the exchange game: two copies, one per player, keep the same
// score by passing key halves and numbers between them by hand. The window
// turns clicks, keys and typing into actions of its session and carries out
// the effects: it draws the screen, fills the clipboard, runs fair play's
// hashes on its HashRunner and keeps the match in its MatchStore.
class PairWindow : public shared::GameWindow {
public:
    // dataFolder: where the pictures are read from; the current directory for
    // the empty text.
    // stateFolder: where the match is kept between runs (MatchStore); the
    // empty text keeps it in memory only. hashCost: what one of fair play's
    // hashes costs, the protocol's unless a test makes it cheap. language:
    // what the session speaks.
    explicit PairWindow(const QString& dataFolder = QString(),
                        const QString& stateFolder = QString(),
                        const fair::HashCost& hashCost = fair::protocolCost,
                        texts::Language language = {});
    ~PairWindow() override;

    PairSession session;
    Match& match; // the session's model

    QRadioButton* player1Button;
    QRadioButton* player2Button;
    QCheckBox* fairPlayBox;
    toolkit::Label* youLabel;
    toolkit::Label* player1ScoreLabel;
    toolkit::Label* player2ScoreLabel;
    toolkit::Label* promptLabel;        // red: pick, or send the number
    toolkit::Label* clipboardNoteLabel; // the number is on the clipboard
    toolkit::Label* receiveLabel;       // red caption of the receive box
    toolkit::Label* takeHalfLabel;      // green: take the other player's half
    toolkit::Label* errorLine;
    toolkit::Label* roundLabel;
    toolkit::Label* creditLabel;
    toolkit::Label* sendHalfLabel; // green: send this half
    QPushButton* countButton;      // moves the match on
    QPushButton* matchButton;      // starts (" новая ") or ends (" конец ") a match

    // The edit boxes. A line edit lays out its empty line as it is made,
    // which loads fonts, so each box is made when the window first shows it,
    // or when it is first asked for here, and then shows what the match says
    // of it. The window opens with none of them.
    toolkit::Edit* sendBox() { return box(Box::Send); }
    toolkit::Edit* receiveBox() { return box(Box::Receive); }
    toolkit::Edit* ownHalfBox() { return box(Box::OwnHalf); }
    toolkit::Edit* peerHalfBox() { return box(Box::PeerHalf); }

    // The board, the grid, the pick digit and the verdict picture.
    void paintWindow() override;
    // Esc ends the program; 1, 2, 3 pick a cell while a move is wanted.
    void keyPressed(int key) override;
    // A press inside a cell picks it while a move is wanted.
    void mousePressed(int x, int y) override;

    HashRunner& hashRunner() { return runner_; }
    // Where the match is kept; none without a state folder.
    const MatchStore* store() const { return store_.get(); }

private:
    // The boxes in their tab order (Box).
    static constexpr int boxCount = 4;

    static const Shown& shownBox(const Screen& screen, Box which);
    toolkit::Edit* box(Box which);
    toolkit::Edit* makeBox(Box which);
    void showBox(Box which, toolkit::Edit& box, const Screen& screen);

    // Hands an action to the session and carries out its effects, even when
    // the action failed (its failure then goes on to the error guard).
    void act(const Action& action);
    void carryOut(const Effects& effects);
    void keep(const Effects& effects);
    void pickCell(int cell);
    void resumeFrom(const QString& stateFolder);
    void showScreen(const Screen& screen);

    HashRunner runner_;
    std::array<toolkit::Edit*, boxCount> boxes_{}; // null until made
    std::unique_ptr<MatchStore> store_;
    // What the board shows: the pick drawn and the verdict stamp of the
    // verdict picture drawn.
    rules::Move drawnPick_ = rules::Move::None;
    int drawnVerdictStamp_ = 0;
    // Start-up failed (a picture is missing): the window shows what it could
    // and takes no action.
    bool startedUp_ = false;
};

} // namespace pair
