// SPDX-License-Identifier: MIT
// What the shell shows of a match at each step.
#include "conv.h"
#include "match.h"
#include "matchtexts.h"
#include "text.h"

#include <algorithm>

namespace pair {

// The step is a parameter because a failed match is drawn as the step it failed at, which
// state_.step no longer tells.
bool Match::wantsFairNumber(Step step) const {
    return state_.play == Play::Fair && state_.role == rules::Role::Player2 &&
           (step == Step::AwaitNumber || step == Step::AwaitOpening);
}

// The count button wakes while the receive box holds a whole number.
bool Match::receiveBoxWakes(Step step) const {
    const std::string& typed = state_.receiveBox;
    // Digits are counted here, not characters, so blanks between groups don't matter: "1234 5678
    // 9012 3456" has 19 characters but 16 digits and wakes the button, while 16 characters with
    // blanks among them do not.
    if (wantsFairNumber(step))
        return core::digitCount(typed) >= static_cast<std::size_t>(fair::numberDigits);
    // This counts characters of whatever kind; whether they make a number is not decided here.
    return core::length(typed) >= limits::moveDigits;
}

// Reads the design from the screen last built, so after a change of step or role it is right once
// refresh() has run. Between matches it follows the last match's design.
std::size_t Match::receiveLimit() const {
    return screen_.wideReceiveBox ? limits::fairBox : limits::numberBox;
}

void Match::refresh() {
    const MatchState& s = state_;
    // Fields are patched one by one here instead of building a new Screen, which would wipe the
    // last match's score and boxes.
    if (s.step == Step::Idle) {
        // No match on: everything else stays as the last match left it; the
        // boxes show what is typed into them (typePeerHalf, typeReceived).
        screen_.matchCaption = text::say(language_, text::newMatch);
        screen_.matchEnabled = true;
        screen_.countEnabled = false;
        screen_.choicesEnabled = true;
        screen_.busy = false;
        screen_.chosenRole = s.role;
        screen_.chosenPlay = s.play;
        screen_.boardPick = s.game.pick;
        screen_.verdict = s.game.verdict;
        screen_.verdictStamp = verdictStamp_;
        return;
    }
    // A fresh Screen replaces the old one, so a field set from outside, such as pasteWanted, falls
    // back to its default and has to be set again after each refresh during a match.
    screen_ = screenFor(s.step == Step::Failed ? failedAt_ : s.step);
    // Must follow screenFor, which may have set the next-round caption and an awake button for the
    // step shown.
    if (s.step == Step::Failed) {
        screen_.countCaption = text::say(language_, text::count);
        screen_.countEnabled = failedCountAwake_;
    }
}

Screen Match::screenFor(Step step) const {
    const MatchState& st = state_;
    const auto say = [this](const std::string& msgid) { return text::say(language_, msgid); };
    const bool player1 = st.role == rules::Role::Player1;
    const bool fair = st.play == Play::Fair;
    Screen s;
    s.matchCaption = say(text::endMatch);
    // busy() looks at state_.step, not at the step drawn, so a match that failed during a hash
    // isn't drawn by the hash step's own flag.
    s.matchEnabled = !busy();
    s.choicesEnabled = false;
    s.chosenRole = st.role;
    s.chosenPlay = st.play;
    s.busy = busy();
    s.errorLine = say(message_);
    // At most one box is wide on a copy: in fair play Player 1 sends the 16-digit numbers and
    // Player 2 receives them, while Player 2's own numbers have eight digits.
    s.wideSendBox = fair && player1;
    s.wideReceiveBox = fair && !player1;
    s.countCaption = say(text::count);
    s.boardPick = st.game.pick;
    s.verdict = st.game.verdict;
    s.verdictStamp = verdictStamp_;
    // judged chooses between score and bare captions. The round comes from shownRound, not
    // game.roundNo, so that Player 2's counter can lag until he counts.
    if (st.judged) {
        const std::string gap(8, ' ');
        s.player1Score = say(text::player1Caption) + " " + core::intToStr(st.game.wins1) + gap +
                         rules::shownMoveName(st.game.moveName1, language_) + " ";
        s.player2Score = say(text::player2Caption) + " " + core::intToStr(st.game.wins2) + gap +
                         rules::shownMoveName(st.game.moveName2, language_) + " ";
        s.round = core::intToStr(st.shownRound);
    } else {
        s.player1Score = say(text::player1Caption);
        s.player2Score = say(text::player2Caption);
        s.round = text::noRounds;
    }
    // The number just sent, in the send box and on the clipboard.
    const auto showSent = [&] {
        s.prompt = {say(text::sendPrompt), true};
        s.sendBox = {st.sentNumber, true};
        s.clipboardNote = {say(text::onClipboard), true};
        s.countCaption = say(text::countNextRound);
    };
    // The receive box under its caption, awake by what it holds.
    const auto showReceive = [&](const std::string& caption) {
        s.receiveCaption = {caption, true};
        s.receiveBox = {st.receiveBox, true};
        // Sets the button from the box's text, so a case that wants it otherwise has to say so
        // after this call.
        s.countEnabled = receiveBoxWakes(step);
    };

    switch (step) {
    case Step::Idle:
    case Step::Failed:
        break;
    case Step::KeyExchange:
        s.sendHalf = {player1 ? say(text::sendHalfTo2) : say(text::sendHalfTo1), true};
        s.ownHalfBox = {st.ownHalf, true};
        s.clipboardNote = {say(text::halfOnClipboard), true};
        s.takeHalf = {player1 ? say(text::takeHalfFrom2) : say(text::takeHalfFrom1), true};
        s.peerHalfBox = {st.peerHalfBox, true};
        // The flag is kept in the state and not worked out from the box, since a half worth too
        // little leaves the button as it was.
        s.countEnabled = st.halfCountAwake;
        break;
    case Step::Player1Picks:
        s.prompt = {say(text::player1Pick), true};
        break;
    case Step::Committing:
        s.prompt = {say(text::working), true};
        break;
    case Step::AwaitAnswer:
        showSent();
        showReceive(say(text::receiveCaption));
        break;
    // Nothing is to be typed at these steps, so the button is awake at once to go on to the next
    // round.
    case Step::OpeningSent:
    case Step::Player2Sent:
        showSent();
        s.countEnabled = true;
        break;
    case Step::AwaitNumber:
        showReceive(fair ? say(text::commitmentCaption) : say(text::receiveCaption));
        break;
    case Step::Player2Picks:
        s.prompt = {say(text::player2Pick), true};
        break;
    case Step::AwaitOpening:
        showSent();
        showReceive(say(text::openingCaption));
        break;
    case Step::CheckingOpening:
        // The number has gone out; the prompt takes the send box's place.
        s.prompt = {say(text::working), true};
        // showSent is not used here because it would overwrite the working prompt and show the
        // send box, so the next-round caption is set by hand below.
        showReceive(say(text::openingCaption));
        s.countCaption = say(text::countNextRound);
        break;
    }
    // Has to stay after the switch: while an opening is checked, showReceive finds its 16 digits
    // in the box, more than the eight characters asked for at that step, and wakes the button.
    if (s.busy)
        s.countEnabled = false;
    return s;
}

} // namespace pair
