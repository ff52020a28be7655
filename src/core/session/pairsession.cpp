// SPDX-License-Identifier: MIT
// What follows each action on a pairtoss copy.
#include "pairsession.h"

#include "coreerrors.h"
#include "matchtexts.h"
#include "savedmatch.h"
#include "sessiontexts.h"

#include <exception>
#include <type_traits>

namespace pair {

Effects PairSession::act(const Action& action) {
    Effects effects;
    const bool storageAnswer = std::holds_alternative<act::StorageAnswer>(action);
    // A failure abandons the action; the screen, the clipboard and the kept
    // match still follow what it did before it failed.
    try {
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, act::ChooseRole>)
                    match_.chooseRole(a.role);
                else if constexpr (std::is_same_v<A, act::ChoosePlay>)
                    match_.choosePlay(a.play);
                else if constexpr (std::is_same_v<A, act::PressMatch>)
                    match_.pressMatchButton();
                else if constexpr (std::is_same_v<A, act::PressCount>)
                    match_.pressCount();
                else if constexpr (std::is_same_v<A, act::Type>) {
                    // The boxes of what is to be sent are read-only.
                    if (a.box == Box::Receive)
                        match_.typeReceived(a.text);
                    else if (a.box == Box::PeerHalf)
                        match_.typePeerHalf(a.text);
                } else if constexpr (std::is_same_v<A, act::Enter>) {
                    if (a.box == Box::Receive)
                        match_.enterInReceiveBox();
                    else if (a.box == Box::Send)
                        match_.enterInSendBox();
                    else
                        match_.enterInHalfBox();
                } else if constexpr (std::is_same_v<A, act::Pick>)
                    match_.pick(a.move);
                else if constexpr (std::is_same_v<A, act::HashDone>)
                    match_.finishHash(a.result);
                else if constexpr (std::is_same_v<A, act::Resume>)
                    take(a, effects);
                else if constexpr (std::is_same_v<A, act::StorageAnswer>)
                    take(a, effects);
                else if constexpr (std::is_same_v<A, act::Paste>)
                    take(a, effects);
                else if constexpr (std::is_same_v<A, act::ClipboardUnreadable>) {
                    // Told only when a box waits: else the button was asleep.
                    if (waitingBox(match_))
                        effects.notice = texts::tr(match_.language(), text::sessionContext,
                                                   text::clipboardUnreadable);
                } else if constexpr (std::is_same_v<A, act::PageAddress>)
                    address_ = pageAddress(a.url);
                else if constexpr (std::is_same_v<A, act::TouchScreen>)
                    touch_ = a.on;
            },
            action);
    } catch (const core::ConversionError& e) {
        effects.error =
            texts::trf(match_.language(), "platform", core::ConversionError::pattern, {e.text()});
    } catch (const core::Error& e) {
        effects.error = e.message();
    } catch (const std::exception& e) {
        effects.error = e.what();
    } catch (...) {
        effects.error = "Unknown error";
    }
    effects.screen = match_.screen();
    // On a touch screen the note under the number says what a finger does
    // with it; the desktop's note speaks of the keyboard.
    const texts::Language& language = match_.language();
    if (touch_ && (effects.screen.clipboardNote.text == text::say(language, text::onClipboard) ||
                   effects.screen.clipboardNote.text == text::say(language, text::halfOnClipboard)))
        effects.screen.clipboardNote.text =
            texts::tr(language, text::sessionContext, text::onClipboardTouch);
    effects.screen.pasteWanted = waitingBox(match_).has_value();
    effects.offer = offerOf(match_.state()).value_or(std::string());
    effects.share =
        match_.step() == Step::KeyExchange
            ? text::invitation(language, match_.role(), match_.play(), address_, effects.offer)
            : effects.offer;
    effects.clipboard = match_.takeClipboardText();
    effects.hashJob = match_.takeHashJob();
    const Change change = match_.takeChange();
    // The storage's answer changes nothing kept: asking again at once would
    // only get the same answer.
    if (effects.keep == Keep::Nothing && !storageAnswer)
        keep(change, effects);
    return effects;
}

std::optional<Waiting> waitingBox(const Match& match) {
    switch (match.step()) {
    case Step::KeyExchange:
        return Waiting{Box::PeerHalf, Wanted::Half};
    case Step::AwaitAnswer:
        // Player 2's numbers are move numbers in both ways of play.
        return Waiting{Box::Receive, Wanted::MoveNumber};
    case Step::AwaitNumber:
        return Waiting{Box::Receive,
                       match.play() == Play::Fair ? Wanted::FairNumber : Wanted::MoveNumber};
    case Step::AwaitOpening:
        return Waiting{Box::Receive, Wanted::FairNumber};
    case Step::Idle:
    case Step::Player1Picks:
    case Step::Committing:
    case Step::OpeningSent:
    case Step::Player2Picks:
    case Step::Player2Sent:
    case Step::CheckingOpening:
    case Step::Failed:
        break;
    }
    return std::nullopt;
}

// The number in the text replaces what the waiting box holds, through the
// box's own typing; a text with none leaves the box as it was, and the
// player is told what was looked for.
void PairSession::take(const act::Paste& paste, Effects& effects) {
    const std::optional<Waiting> waiting = waitingBox(match_);
    if (!waiting)
        return;
    const std::optional<std::string> number = numberIn(paste.text, waiting->wanted);
    if (!number) {
        effects.notice = text::noNumberIn(match_.language(), digitsOf(waiting->wanted));
        return;
    }
    if (waiting->box == Box::PeerHalf)
        match_.typePeerHalf(*number);
    else
        match_.typeReceived(*number);
}

// The match is kept after every action that changed it: a change of step
// durably, a change of what the boxes hold alone cheaply; and after any
// action while a write is behind. A match that is over is dropped.
void PairSession::keep(Change change, Effects& effects) const {
    if (!keeping_ || (change == Change::None && !behind_))
        return;
    if (match_.over()) {
        effects.keep = Keep::Drop;
        return;
    }
    effects.keep = change == Change::Step ? Keep::Durably : Keep::Cheaply;
    effects.bytes = matchToJson(match_.state());
}

// A saved match goes on where it stood, offering again what it had sent; one
// that cannot is set aside under the shell's name for it, and the player is
// told why.
void PairSession::take(const act::Resume& resume, Effects& effects) {
    std::string problem;
    const std::optional<MatchState> saved = matchFromJson(resume.bytes, problem, match_.language());
    if (!saved) {
        effects.keep = Keep::SetAside;
        effects.bytes = resume.bytes;
        effects.asideName = resume.asideName;
        effects.notice = text::refusedSaved(problem, resume.asideName, match_.language());
        return;
    }
    match_.resume(*saved, text::resumed);
    // What was resumed is kept as it is.
    match_.takeChange();
}

// When the storage cannot keep the match the player hears it once, and play
// goes on in memory; a write that fails is tried again after every action
// until one succeeds, and a storage that cannot be used is never asked again.
void PairSession::take(const act::StorageAnswer& answer, Effects& effects) {
    if (!keeping_)
        return;
    switch (answer.answer) {
    case Storage::Kept:
        behind_ = false;
        toldFailure_ = false;
        return;
    case Storage::Failed:
        behind_ = true;
        if (toldFailure_)
            return;
        toldFailure_ = true;
        effects.notice = answer.message.empty() ? text::sayStorage(match_.language(), text::notKept)
                                                : answer.message;
        return;
    case Storage::Unusable:
    case Storage::OtherCopy:
        keeping_ = false;
        behind_ = false;
        effects.notice =
            !answer.message.empty()
                ? answer.message
                : text::sayStorage(match_.language(), answer.answer == Storage::OtherCopy
                                                          ? text::otherCopyKeeps
                                                          : text::storageUnusable);
        return;
    }
}

} // namespace pair
