// SPDX-License-Identifier: MIT
#pragma once

#include "exchange.h"
#include "fairplay.h"
#include "gamestate.h"
#include "moves.h"
#include "random.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace pair {

// The two ways of play, chosen before a match and the same on both copies:
// classic numbers that hide a move from a casual look, or fair play's
// commitments (docs/fair-play.md).
enum class Play { Classic, Fair };

// Where a match stands on one copy. Player 1's copy cycles Player1Picks →
// AwaitAnswer → Player1Picks (fair: Player1Picks → Committing → AwaitAnswer →
// OpeningSent → Player1Picks); Player 2's AwaitNumber → Player2Picks →
// Player2Sent → AwaitNumber (fair: AwaitNumber → Player2Picks → AwaitOpening
// → CheckingOpening → AwaitNumber).
enum class Step {
    Idle,            // no match on: at start-up and after " конец "
    KeyExchange,     // the halves are being swapped
    Player1Picks,    // Player 1's move is wanted
    Committing,      // fair: Player 1's commitment is being worked out
    AwaitAnswer,     // Player 1's number (or commitment) went out; Player 2's is awaited
    OpeningSent,     // fair: the round is judged on Player 1's copy; his opening goes out
    AwaitNumber,     // Player 2 waits for Player 1's number (or commitment)
    Player2Picks,    // Player 2's move is wanted
    Player2Sent,     // classic: Player 2's number went out; counting judges the round
    AwaitOpening,    // fair: Player 2's number went out; Player 1's opening is awaited
    CheckingOpening, // fair: the opening is being checked against the commitment
    Failed,          // a number was refused; only " конец " leads on
};

// A round of a fair match as one copy sees it (see docs/fair-play.md).
struct FairRound {
    std::string player1Half; // both halves as the key exchange took them
    std::string player2Half;
    int round = 0;          // the round being played, from 1
    std::string previous;   // Player 2's move number of the round before; empty in round 1
    std::string current;    // Player 2's move number of this round, once known
    std::string commitment; // Player 1's commitment to this round's pick
    rules::Move pick = rules::Move::None; // Player 1's copy: the pick it committed to
    std::string secret;                   // Player 1's copy: the secret it committed with
    std::string opening;                  // Player 2's copy: the opening being checked
};

// Work that takes long (a commitment hash) and runs off the window's thread.
// It carries copies of everything it needs, and the match it belongs to.
struct HashJob {
    enum class Kind { Commit, CheckOpening };
    Kind kind = Kind::Commit;
    std::uint64_t matchId = 0;
    fair::RoundInputs inputs;
    fair::HashCost cost = fair::protocolCost;
    rules::Move pick = rules::Move::None; // Commit
    std::string secret;                   // Commit
    std::string commitment;               // CheckOpening
    std::string opening;                  // CheckOpening
};

// What a hash job gave: the commitment, or whether the opening opens it; or
// the failure's message.
struct HashResult {
    HashJob::Kind kind = HashJob::Kind::Commit;
    std::uint64_t matchId = 0;
    bool ok = false;
    std::string commitment; // Commit
    bool opened = false;    // CheckOpening
    std::string error;      // when not ok
};

// Does a job's work on the calling thread. Never throws: every failure comes
// back as a result that is not ok.
HashResult runHashJob(const HashJob& job);

// A text of the window and whether it is shown.
struct Shown {
    QString text;
    bool shown = false;
    bool operator==(const Shown& other) const { return text == other.text && shown == other.shown; }
};

// Everything the window shows of a match besides the board: captions, what
// is shown and what is awake. The window draws this and decides nothing.
struct Screen {
    QString matchCaption;     // " новая " or " конец "
    bool matchEnabled = true; // off while a hash runs
    QString countCaption;     // " подсчет " or "подсчет / новый тур"
    bool countEnabled = false;
    bool choicesEnabled = true; // the role buttons and the fair-play box
    Shown prompt;               // red: pick, or send the number
    Shown clipboardNote;        // the number is on the clipboard
    Shown receiveCaption;       // red caption of the receive box
    Shown takeHalf;             // green: take the other player's half
    Shown sendHalf;             // green: send this half
    QString errorLine;
    QString player1Score; // empty: the design's caption
    QString player2Score;
    QString round;
    Shown sendBox;     // always read-only
    Shown receiveBox;  // the text is what the player typed
    Shown ownHalfBox;  // always read-only
    Shown peerHalfBox; // the text is what the player typed
    // The send box shows, and the receive box takes, fair play's 16-digit
    // numbers in groups; otherwise eight digits.
    bool wideSendBox = false;
    bool wideReceiveBox = false;
    bool busy = false; // a hash runs: every input is locked
};

// The score as the window shows it: what the last judgement left.
struct Scoreboard {
    bool judged = false; // never judged: the design's captions stand
    int wins1 = 0;
    int wins2 = 0;
    int round = 0;
    QString moveName1; // nine characters, or empty
    QString moveName2;
};

// Everything a match needs to go on where it stands, as it is kept on disk
// between two runs of the program.
struct SavedMatch {
    rules::Role role = rules::Role::None;
    Play play = Play::Classic;
    Step step = Step::Idle;
    int ownHalf = 0;  // as drawn
    int peerHalf = 0; // as typed
    int key = 0;
    int messages = 0;     // numbers built or read
    QString ownHalfText;  // as offered: a fair half keeps its leading "0"
    QString peerHalfText; // the half box as typed
    QString received;     // the receive box as typed
    QString outNumber;    // the last number sent
    bool halfWakes = false;
    // Where the generator of the noise digits stands, so that a copy that
    // goes on sends the very numbers it would have sent.
    std::uint64_t generator = 0;
    rules::GameState game;
    Scoreboard scoreboard;
    FairRound fair;
};

// A pairtoss match on one copy, with no widgets: the choices made before it,
// where it stands, the score, the key and the numbers. The player's actions
// are calls; after each, screen() tells what the window shows, and
// takeClipboardText() and takeHashJob() what else is to be done. Two of
// these in one process can play a whole match against each other.
class Match {
public:
    Match();

    // Before a match: the side this copy plays and the way of play.
    void chooseRole(rules::Role role);
    void choosePlay(Play play);
    rules::Role chosenRole() const { return chosenRole_; }
    Play chosenPlay() const { return chosenPlay_; }

    // " новая ": a fresh match with the choices made; draws and offers this
    // copy's half. " конец ": back to no match. The button does whichever
    // the screen offers.
    void start();
    void end();
    void pressMatchButton();

    // The other player's half as typed into its box. Throws
    // toolkit::ConversionError for a four-character text that is no number,
    // after keeping it.
    void typePeerHalf(const QString& text);
    // The receive box's text as typed.
    void typeReceived(const QString& text);

    // The count button: takes the half or the number typed, or judges and
    // goes on to the next round. Throws toolkit::ConversionError for a half
    // that is no number; the key exchange then stays open.
    void count();
    // Enter in the half box, the receive box and the send box: counts when
    // the box holds a whole half or number, whether or not the button is awake.
    void enterInHalfBox();
    void enterInReceiveBox();
    void enterInSendBox();

    // A pick on the board. Returns whether it was taken: the board shows it
    // then. Picks count only while a move is wanted.
    bool pick(rules::Move move);

    // The hash the match waits for, once; the caller runs it (off the window's
    // thread) and hands its result to finishHash.
    std::optional<HashJob> takeHashJob();
    // Takes a hash's result. A result for another match, or one the match no
    // longer waits for, is dropped. A failed hash ends the match and throws
    // fair::CryptoError with its message.
    void finishHash(const HashResult& result);

    // The text to put on the clipboard, once, after the action that made it.
    std::optional<QString> takeClipboardText();

    const Screen& screen() const { return screen_; }
    Step step() const { return step_; }
    rules::Role role() const { return role_; }
    Play play() const { return play_; }
    bool busy() const { return step_ == Step::Committing || step_ == Step::CheckingOpening; }
    // Whether a match is on (failed or not).
    bool active() const { return step_ != Step::Idle; }
    const rules::GameState& game() const { return game_; }
    const Exchange& exchange() const { return exchange_; }
    const FairRound& fairRound() const { return fair_; }
    const QString& outNumber() const { return outNumber_; }
    const Scoreboard& scoreboard() const { return scoreboard_; }
    // Every match this object has started has its own id; hash results name it.
    std::uint64_t matchId() const { return matchId_; }
    // How often a round was judged: the window draws the verdict anew then.
    int judgements() const { return judgements_; }

    // The match as it is kept on disk.
    SavedMatch saved() const;
    // What is wrong with a saved match, or the empty text when this model can
    // go on with it: a step its role and way of play never reach, a score
    // above the rounds played, a number or half out of its format.
    static QString inconsistency(const SavedMatch& saved);
    // Goes on with a saved match that has no inconsistency, as if it had
    // never stopped: the number to send is offered again, a hash that was
    // running runs again, and the message line shows notice.
    void resume(const SavedMatch& saved, const QString& notice);

    // The generator of the halves and noise digits; tests seed it.
    toolkit::Random& random() { return random_; }
    // What one commitment hash costs. Fair play fixes it; tests make it cheap.
    fair::HashCost hashCost = fair::protocolCost;

private:
    void exchangeKeys();
    void takeAnswer();
    void takeNumber();
    void takeCommitment();
    void askForOpening();
    void nextRoundOnPlayer2();
    void send(const QString& number);
    void clearNotice();
    void judge();
    void fail(Step shownAs, const QString& message);
    void openReceiveBox();
    bool receivedIsDigits() const;
    rules::Move& ownMove();
    fair::RoundInputs fairInputs() const;
    void startHash(HashJob job);
    void refresh();
    Screen screenFor(Step step) const;
    bool receiveBoxWakes(Step step) const;
    bool wantsLongNumber(Step step) const;
    bool picksWanted(Step step) const;

    rules::Role chosenRole_ = rules::Role::Player1;
    Play chosenPlay_ = Play::Classic;

    rules::Role role_ = rules::Role::None;
    Play play_ = Play::Classic;
    Step step_ = Step::Idle;
    // In the failed state: the step whose screen stays shown.
    Step failedAt_ = Step::Idle;
    bool failedCountAwake_ = false;
    std::uint64_t matchId_ = 0;

    toolkit::Random random_;
    Exchange exchange_{random_};
    rules::GameState game_;
    FairRound fair_;
    QString ownHalfText_;  // this copy's half as offered
    QString peerHalfText_; // the other player's half as typed
    QString received_;     // the receive box as typed
    QString outNumber_;    // the last number sent
    QString errorText_;
    bool noticeShown_ = false;
    // The count button during the key exchange: a half of four characters
    // worth too little leaves it as it was.
    bool halfWakes_ = false;

    // The score lines and the round counter as last judged: the counter
    // shown lags behind on Player 2's copy until he has counted, and a new
    // match shows the last one's score until its key exchange.
    Scoreboard scoreboard_;
    int judgements_ = 0;

    Screen screen_;
    std::optional<QString> clipboard_;
    std::optional<HashJob> job_;
};

} // namespace pair
