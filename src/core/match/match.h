// SPDX-License-Identifier: MIT
#pragma once

#include "codec.h"
#include "fairplay.h"
#include "gamestate.h"
#include "moves.h"
#include "random.h"
#include "steps.h"
#include "texts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pair {

// How many characters each box of the match takes (UTF-8 text is counted
// in characters, never in bytes).
namespace limits {
inline constexpr std::size_t halfBox = 4;    // a key half: four digits
inline constexpr std::size_t numberBox = 8;  // a move number: eight digits
inline constexpr std::size_t fairBox = 40;   // fair play's 16 digits, in groups, with room
inline constexpr std::size_t moveDigits = 8; // every move number has eight digits
// Fair play's numbers as the send box shows them: four groups of four.
inline constexpr std::size_t groupedFairNumber = 19;
} // namespace limits

// A round of a fair match as one copy sees it (see docs/fair-play.md). The
// round it belongs to is the match's own count (MatchState::fairRound()).
struct FairRound {
    std::string player1Half; // both halves as the key exchange took them
    std::string player2Half;
    std::string previous;   // Player 2's move number of the round before; empty in round 1
    std::string current;    // Player 2's move number of this round, once known
    std::string commitment; // Player 1's commitment to this round's pick
    rules::Move pick = rules::Move::None; // Player 1's copy: the pick it committed to
    std::string secret;                   // Player 1's copy: the secret it committed with
    std::string opening;                  // Player 2's copy: the opening being checked
};

// Everything a match is on one copy that outlives a stop: the state the
// model works on, and the very state a saved match holds (savedmatch.h), so
// that saving and going on are an assignment. The texts are UTF-8.
struct MatchState {
    // The side and the way of play chosen; the match's own while one is on.
    rules::Role role = rules::Role::Player1;
    Play play = Play::Classic;
    Step step = Step::Idle;
    std::string ownHalf;     // this copy's half as offered: a fair half keeps its leading "0"
    int peerHalf = 0;        // the other player's half as taken
    int key = 0;             // the match key of both halves
    int messages = 0;        // numbers built or read in this match
    std::string peerHalfBox; // the half box as typed
    std::string receiveBox;  // the receive box as typed
    std::string sentNumber;  // the last number sent, as the send box shows it
    // The count button during the key exchange: a half of four characters
    // worth too little leaves it as it was.
    bool halfCountAwake = false;
    // The generator of the halves and noise digits, so that a copy that goes
    // on sends the very numbers it would have sent.
    core::Random random;
    // The board's pick, the verdict, both moves, the score with its move
    // names, and the rounds counted. A new match shows the last one's score
    // until its key exchange, where it starts from nothing.
    rules::GameState game;
    // Whether the score lines show a judgement (else their captions), and
    // the round counter they show: on Player 2's copy it lags behind the
    // rounds counted until he has counted.
    bool judged = false;
    int shownRound = 0;
    FairRound fair;

    // The match's side: None while no match is on.
    rules::Role matchRole() const { return step == Step::Idle ? rules::Role::None : role; }
    // The round of fair play being played: Player 1's copy counts it at its
    // answer, so while it commits and waits it plays the round after.
    int fairRound() const;
};

// What a copy offers for sending where its match stands: its half, the
// number it sent, or nothing (the table of steps says which). A copy that
// goes on after a stop puts it on the clipboard again.
std::optional<std::string> offerOf(const MatchState& state);

// Work that takes long (a commitment hash) and runs off the shell's thread.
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
    std::string text;
    bool shown = false;
    bool operator==(const Shown& other) const { return text == other.text && shown == other.shown; }
    bool operator!=(const Shown& other) const { return !(*this == other); }
};

// Everything a shell shows of a match: captions, texts, what is shown and
// what is awake, the board's digit and verdict, the boxes' design. The shell
// draws this and decides nothing.
struct Screen {
    std::string matchCaption; // " новая " or " конец "
    bool matchEnabled = true; // off while a hash runs
    std::string countCaption; // " подсчет " or "подсчет / новый тур"
    bool countEnabled = false;
    bool choicesEnabled = true; // the role buttons and the fair-play box
    rules::Role chosenRole = rules::Role::Player1;
    Play chosenPlay = Play::Classic;
    Shown prompt;         // red: pick, or send the number
    Shown clipboardNote;  // the number is on the clipboard
    Shown receiveCaption; // red caption of the receive box
    Shown takeHalf;       // green: take the other player's half
    Shown sendHalf;       // green: send this half
    std::string errorLine;
    std::string player1Score;
    std::string player2Score;
    std::string round;
    Shown sendBox;     // always read-only
    Shown receiveBox;  // the text is what the player typed
    Shown ownHalfBox;  // always read-only
    Shown peerHalfBox; // the text is what the player typed
    // The send box shows, and the receive box takes, fair play's 16-digit
    // numbers in groups; otherwise eight digits. The boxes keep the design
    // of the last match while none is on.
    bool wideSendBox = false;
    bool wideReceiveBox = false;
    bool busy = false;                         // a hash runs: every input is locked
    rules::Move boardPick = rules::Move::None; // the digit drawn on the board
    rules::Verdict verdict = rules::Verdict::None;
    // Changes whenever the verdict picture is to be drawn anew: a round was
    // judged, or a match went on after a stop.
    int verdictStamp = 0;
    // A box waits for the other copy's number, so a paste has somewhere to
    // go (the page's paste button). The session sets it (waitingBox); the
    // desktop pastes into the box itself.
    bool pasteWanted = false;
};

// What an action changed, so that the shell knows what to keep: nothing,
// only what the boxes hold as typed, or where the match stands.
enum class Change { None, Typing, Step };

// A pairtoss match on one copy, with no shell: the choices made before it,
// where it stands, the score, the key and the numbers. The player's actions
// are calls; after each, screen() tells what the shell shows, and
// takeClipboardText(), takeHashJob() and takeChange() what else is to be
// done. Two of these in one process can play a whole match against each
// other.
class Match {
public:
    // The screen speaks the language; nothing else of the match depends on it.
    explicit Match(texts::Language language = {});
    const texts::Language& language() const { return language_; }

    // Before a match: the side this copy plays and the way of play.
    void chooseRole(rules::Role role);
    void choosePlay(Play play);

    // " новая ": a fresh match with the choices made; draws and offers this
    // copy's half. " конец ": back to no match. The button does whichever
    // the screen offers.
    void start();
    void end();
    void pressMatchButton();

    // The other player's half as typed into its box. Throws
    // core::ConversionError for a four-character text that is no number,
    // after keeping it.
    void typePeerHalf(const std::string& text);
    // The receive box's text as typed.
    void typeReceived(const std::string& text);

    // The count button: takes the half or the number typed, or judges and
    // goes on to the next round. Throws core::ConversionError for a half
    // that is no number; the key exchange then stays open.
    void pressCount();
    // Enter in the half box, the receive box and the send box: counts when
    // the box holds a whole half or number, whether or not the button is awake.
    void enterInHalfBox();
    void enterInReceiveBox();
    void enterInSendBox();

    // A pick on the board. Returns whether it was taken: the board shows it
    // then. Picks count only while a move is wanted.
    bool pick(rules::Move move);

    // The hash the match waits for, once; the caller runs it (off the shell's
    // thread) and hands its result to finishHash.
    std::optional<HashJob> takeHashJob();
    // Takes a hash's result. A result for another match, or one the match no
    // longer waits for, is dropped. A failed hash ends the match and throws
    // fair::CryptoError with its message.
    void finishHash(const HashResult& result);

    // The text to put on the clipboard, once, after the action that made it.
    std::optional<std::string> takeClipboardText();
    // What the actions since the last call changed.
    Change takeChange();

    const Screen& screen() const { return screen_; }
    Step step() const { return state_.step; }
    rules::Role role() const { return state_.matchRole(); }
    Play play() const { return state_.play; }
    bool busy() const { return meaningOf(state_.step).busy; }
    // Whether a match is on (failed or not).
    bool active() const { return state_.step != Step::Idle; }
    // Whether the match is over or was never on: nothing of it is kept.
    bool over() const { return state_.step == Step::Idle || state_.step == Step::Failed; }
    const MatchState& state() const { return state_; }
    // Every match this object has started has its own id; hash results name it.
    std::uint64_t matchId() const { return matchId_; }

    // What is wrong with a saved match, or the empty text when this model can
    // go on with it: a step its role and way of play never reach, a score
    // above the rounds played, a number or half out of its format.
    static std::string inconsistency(const MatchState& saved, const texts::Language& language = {});
    // Goes on with a saved match that has no inconsistency, as if it had
    // never stopped: what was sent is offered again, a hash that was running
    // runs again, and the message line shows notice (a msgid of
    // matchtexts.h) until the player acts.
    void resume(const MatchState& saved, const std::string& notice);

    // The generator of the halves and noise digits; tests seed it.
    core::Random& random() { return state_.random; }
    // What one commitment hash costs. Fair play fixes it; tests make it cheap.
    fair::HashCost hashCost = fair::protocolCost;

private:
    // The protocol's steps (match.cpp).
    void exchangeKeys();
    void takeAnswer();
    void takeNumber();
    void takeCommitment();
    void startOpeningCheck();
    void nextRoundOnPlayer2();
    std::string encodeMove(rules::Move move);
    DecodeResult decodeReceived(const std::string& digits, rules::Move& move);
    void send(const std::string& number);
    void clearNotice();
    void setMessage(const std::string& text);
    void judge();
    void fail(Step shownAs, const std::string& message);
    void clearReceived();
    bool receivedIsEightDigits() const;
    rules::Move& ownMove();
    void startHash(HashJob job);
    void changed(Change change);

    // The screen (matchscreen.cpp).
    void refresh();
    Screen screenFor(Step step) const;
    bool receiveBoxWakes(Step step) const;
    bool wantsFairNumber(Step step) const;
    std::size_t receiveLimit() const;

    texts::Language language_;
    MatchState state_;
    // In the failed state: the step whose screen stays shown, and whether
    // typing there woke the count button (which then does nothing).
    Step failedAt_ = Step::Idle;
    bool failedCountAwake_ = false;
    std::uint64_t matchId_ = 0;
    // The message line's text as the catalogues' msgid (matchtexts.h, or a
    // decodeMessage() in Russian); the screen shows it in the language.
    std::string message_;
    bool noticeShown_ = false;
    int verdictStamp_ = 0;
    Change change_ = Change::None;

    Screen screen_;
    std::optional<std::string> clipboard_;
    std::optional<HashJob> job_;
};

} // namespace pair
