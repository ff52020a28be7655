// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"
#include "pastedtext.h"

#include <optional>
#include <string>
#include <variant>

namespace pair {

// The boxes of the window: the player types into the receive box and the
// other player's half box, and presses Enter in any of them.
enum class Box { Send, Receive, OwnHalf, PeerHalf };

// What the storage of the shell (the desktop's folder, the browser's
// storage) answers when it was asked to keep or drop the match.
enum class Storage {
    Kept,      // done
    Failed,    // could not be written this time (the disk or the storage full...)
    Unusable,  // cannot be used at all (the browser's storage refuses to be read)
    OtherCopy, // another copy of the game (another tab) keeps its match there
};

// The player's actions and the shell's reports, as values.
namespace act {
struct Show {}; // the shell opens: nothing happens, the screen is shown
struct ChooseRole {
    rules::Role role = rules::Role::Player1;
};
struct ChoosePlay {
    Play play = Play::Classic;
};
struct PressMatch {}; // " новая " or " конец "
struct PressCount {};
struct Type {
    Box box = Box::Receive;
    std::string text; // the box's whole text as typed
};
struct Enter {
    Box box = Box::Receive;
};
struct Pick {
    rules::Move move = rules::Move::None;
};
struct HashDone {
    HashResult result;
};
// A saved match to go on with: its bytes as kept, and the name the shell
// keeps them under should they be refused (the player is told it).
struct Resume {
    std::string bytes;
    std::string asideName;
};
struct StorageAnswer {
    Storage answer = Storage::Kept;
    // The storage's own words for what failed, when it has them (the
    // desktop's store names the file and the system's reason).
    std::string message;
};
// Text pasted, or shared to the game from another program (a chat): the
// number in it lands in the box that waits for one, as if the player had
// typed it there; nothing happens when no box waits (see numberIn).
struct Paste {
    std::string text;
};
// The shell could not read the clipboard for a paste (the browser refused).
struct ClipboardUnreadable {};
// Where the shell's game can be opened (the page's address), for the
// invitation that goes with this copy's half; the shell tells it once.
struct PageAddress {
    std::string url;
};
// Whether the shell runs on a touch screen, where the player copies, shares
// and pastes with a finger: the screen's words say so there (the shell tells
// it at its start and whenever it changes).
struct TouchScreen {
    bool on = true;
};
} // namespace act

using Action =
    std::variant<act::Show, act::ChooseRole, act::ChoosePlay, act::PressMatch, act::PressCount,
                 act::Type, act::Enter, act::Pick, act::HashDone, act::Resume, act::StorageAnswer,
                 act::Paste, act::ClipboardUnreadable, act::PageAddress, act::TouchScreen>;

// What the shell does with the kept match after an action.
enum class Keep {
    Nothing,
    Cheaply,  // write the bytes, no need to wait for the disk (what the boxes hold)
    Durably,  // write the bytes and make sure they are on the disk (a change of step)
    Drop,     // the match is over: remove what is kept of it
    SetAside, // the kept bytes were refused: keep them under the aside name, never delete them
};

// Everything that follows an action.
struct Effects {
    Screen screen;
    // The text the copy and share buttons offer for sending now (the half or
    // the number), empty when there is none.
    std::string offer;
    // The text the share button sends: the number alone, and with the half
    // an invitation that says what it is and where the game opens; empty
    // when nothing is offered. The copy button and the clipboard keep to
    // the bare offer, for a paste into the other copy's box.
    std::string share;
    // Put on the clipboard now: what the action made to be sent.
    std::optional<std::string> clipboard;
    // A hash to run off the shell's thread; its result comes back as HashDone.
    std::optional<HashJob> hashJob;
    Keep keep = Keep::Nothing;
    // Cheaply, Durably: the match as it is to be kept; SetAside: the refused bytes.
    std::string bytes;
    std::string asideName; // SetAside: the name to keep them under
    // An error box, at once: the action failed and was abandoned.
    std::optional<std::string> error;
    // A box for the player that may wait until the window stands: what
    // happened to the kept match.
    std::string notice;
};

// The box that waits for the other copy's number, and the kind it takes.
struct Waiting {
    Box box = Box::Receive;
    Wanted wanted = Wanted::MoveNumber;
};
// Where a match stands on this copy: the half box during the key exchange,
// the receive box while a number, commitment or opening is awaited; none
// while the match is busy, failed or not on.
std::optional<Waiting> waitingBox(const Match& match);

// One pairtoss copy as every front-end drives it, in the spirit of a
// midend: the shell hands it one action at a time and carries out the
// effects with its platform's means. It decides what follows each action:
// what to offer for sending, what to keep and when to drop it, whether a
// saved match goes on or is set aside, and what the player is told when the
// storage cannot keep the match (once, and play goes on in memory).
class PairSession {
public:
    // Every text it shows or tells is in the language.
    explicit PairSession(texts::Language language = {}) : match_(language) {}

    Effects act(const Action& action);

    // The model; tests and the shells' tests look into it and seed it.
    Match& match() { return match_; }
    const Match& match() const { return match_; }

private:
    void take(const act::Resume& resume, Effects& effects);
    void take(const act::StorageAnswer& answer, Effects& effects);
    void take(const act::Paste& paste, Effects& effects);
    void keep(Change change, Effects& effects) const;

    Match match_;
    std::string address_;      // where the game opens, for the invitation; empty if unknown
    bool touch_ = false;       // the shell is on a touch screen: the words for a finger
    bool keeping_ = true;      // false once the storage cannot be used at all
    bool behind_ = false;      // the last write failed: keep again after every action
    bool toldFailure_ = false; // the player heard of it, until a write succeeds
};

} // namespace pair
