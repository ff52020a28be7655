// SPDX-License-Identifier: MIT
// The protocol's steps: what each action of the player, and each hash's
// result, does to where the match stands.
#include "match.h"

#include "conv.h"
#include "coreerrors.h"
#include "exchange.h"
#include "matchtexts.h"
#include "text.h"

#include <algorithm>
#include <utility>

namespace pair {
namespace {

using rules::Move;
using rules::Role;

// Enter hands the typed half over when it has four characters besides the
// blanks at its ends.
bool enterTakesHalf(const std::string& typed) {
    return core::length(core::trim(typed)) >= limits::halfBox;
}

char pickDigit(Move move) {
    return static_cast<char>('0' + rules::digitOf(move));
}

} // namespace

int MatchState::fairRound() const {
    if (play != Play::Fair || step == Step::Idle || step == Step::KeyExchange)
        return 0;
    const bool playsNext =
        role == Role::Player1 && (step == Step::Committing || step == Step::AwaitAnswer);
    return playsNext ? core::incremented(game.roundNo) : game.roundNo;
}

std::optional<std::string> offerOf(const MatchState& state) {
    const StepMeaning& meaning = meaningOf(state.step);
    switch (state.play == Play::Fair ? meaning.offerFair : meaning.offerClassic) {
    case Offer::Nothing:
        break;
    case Offer::OwnHalf:
        return state.ownHalf;
    case Offer::LastSent:
        if (state.sentNumber.empty())
            break;
        [[fallthrough]];
    case Offer::SentNumber:
        return state.sentNumber;
    }
    return std::nullopt;
}

HashResult runHashJob(const HashJob& job) {
    HashResult result;
    result.kind = job.kind;
    result.matchId = job.matchId;
    try {
        if (job.kind == HashJob::Kind::Commit)
            result.commitment =
                fair::commitment(job.inputs, pickDigit(job.pick), job.secret, job.cost);
        else
            result.opened = fair::verifyOpening(job.commitment, job.opening, job.inputs, job.cost);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    } catch (...) {
        result.error = "unknown failure";
    }
    return result;
}

Match::Match(texts::Language language) : language_(language) {
    state_.random.randomize();
    // A fresh window: the labels stand empty and shown, the boxes hidden,
    // the score lines show their captions.
    screen_.countCaption = text::say(language_, text::count);
    screen_.player1Score = text::say(language_, text::player1Caption);
    screen_.player2Score = text::say(language_, text::player2Caption);
    screen_.round = text::noRounds;
    screen_.prompt.shown = true;
    screen_.clipboardNote.shown = true;
    screen_.receiveCaption.shown = true;
    screen_.takeHalf.shown = true;
    screen_.sendHalf = {" ", true};
    refresh();
}

void Match::chooseRole(Role role) {
    if (!active() && (role == Role::Player1 || role == Role::Player2)) {
        state_.role = role;
        changed(Change::Step);
    }
    refresh();
}

void Match::choosePlay(Play play) {
    if (!active()) {
        state_.play = play;
        changed(Change::Step);
    }
    refresh();
}

void Match::pressMatchButton() {
    if (busy())
        return;
    if (active())
        end();
    else
        start();
}

void Match::start() {
    if (active())
        return;
    changed(Change::Step);
    ++matchId_;
    MatchState& s = state_;
    s.fair = FairRound();
    s.random.randomize();
    // The score stays on the screen until the key exchange starts it anew.
    s.game.move1 = Move::None;
    s.game.move2 = Move::None;
    s.sentNumber.clear();
    s.receiveBox.clear();
    s.peerHalfBox.clear();
    message_.clear();
    s.halfCountAwake = false;
    if (s.play == Play::Fair) {
        // A fair half comes from the system's random source and keeps its
        // leading "0", which tells the other copy that this one plays fair.
        s.ownHalf = fair::drawFairHalf();
    } else {
        Exchange exchange(s.random);
        exchange.drawOwnHalf();
        s.ownHalf = core::intToStr(exchange.ownHalf);
    }
    clipboard_ = s.ownHalf;
    s.step = Step::KeyExchange;
    refresh();
}

void Match::end() {
    if (!active())
        return;
    changed(Change::Step);
    state_.step = Step::Idle;
    state_.game.verdict = rules::Verdict::None;
    state_.game.pick = Move::None;
    job_.reset();
    // The exchange boxes and messages stay as they were until the next
    // match; the half to send goes.
    screen_.sendHalf.shown = false;
    refresh();
}

void Match::typePeerHalf(const std::string& typed) {
    changed(Change::Typing);
    const std::string text = core::fitToBox(typed, limits::halfBox);
    state_.peerHalfBox = text;
    screen_.peerHalfBox.text = text;
    // The box shows what was typed even when it is no number.
    refresh();
    if (state_.step == Step::KeyExchange) {
        // A half has four characters: fewer or more leave the button asleep.
        // Four that are no number raise an error box here.
        if (core::length(text) != limits::halfBox)
            state_.halfCountAwake = false;
        else if (const int value = core::strToInt(core::trim(text)); state_.play == Play::Fair) {
            // A fair half ("0000".."0999") wakes the button in fair play; a
            // value below 0 leaves it as it was.
            if (value >= 0)
                state_.halfCountAwake = true;
        } else {
            // In classic play the button wakes for exactly what Enter takes,
            // since a phone's digit keyboard may have no Enter key: every
            // half another copy draws (a classic 1000..9999, or a fair one,
            // answered by both with the message that the other plays fair),
            // and no text with blanks at its ends.
            state_.halfCountAwake = enterTakesHalf(text);
        }
    }
    refresh();
}

void Match::typeReceived(const std::string& typed) {
    changed(Change::Typing);
    state_.receiveBox = core::fitToBox(typed, receiveLimit());
    screen_.receiveBox.text = state_.receiveBox;
    // In the failed state typing still wakes the count button, which then
    // does nothing.
    if (state_.step == Step::Failed)
        failedCountAwake_ = (failedAt_ == Step::AwaitAnswer || failedAt_ == Step::AwaitOpening) &&
                            receiveBoxWakes(failedAt_);
    refresh();
}

void Match::pressCount() {
    changed(Change::Step);
    clearNotice();
    switch (state_.step) {
    case Step::KeyExchange:
        exchangeKeys();
        break;
    case Step::AwaitAnswer:
        takeAnswer();
        break;
    case Step::OpeningSent:
        // The opening has gone out: on to the next round.
        setMessage(text::blankMessage);
        state_.step = Step::Player1Picks;
        break;
    case Step::AwaitNumber:
        if (state_.play == Play::Fair)
            takeCommitment();
        else
            takeNumber();
        break;
    case Step::Player2Sent:
        nextRoundOnPlayer2();
        break;
    case Step::AwaitOpening:
        startOpeningCheck();
        break;
    case Step::Idle:
    case Step::Player1Picks:
    case Step::Committing:
    case Step::Player2Picks:
    case Step::CheckingOpening:
    case Step::Failed:
        // Picks move these on, or nothing does.
        break;
    }
    refresh();
}

void Match::enterInHalfBox() {
    if (state_.step == Step::KeyExchange && enterTakesHalf(state_.peerHalfBox))
        pressCount();
}

void Match::enterInReceiveBox() {
    const Step step = state_.step;
    if (step != Step::AwaitAnswer && step != Step::AwaitNumber && step != Step::AwaitOpening)
        return;
    const std::string& typed = state_.receiveBox;
    const bool whole = wantsFairNumber(step)
                           ? core::digitCount(typed) >= static_cast<std::size_t>(fair::numberDigits)
                           : core::length(core::trim(typed)) >= limits::moveDigits;
    if (whole)
        pressCount();
}

void Match::enterInSendBox() {
    // Only where the send box is shown without the receive box.
    if (state_.step == Step::Player2Sent || state_.step == Step::OpeningSent)
        pressCount();
}

bool Match::pick(Move move) {
    MatchState& s = state_;
    const Step shown = s.step == Step::Failed ? failedAt_ : s.step;
    if (!rules::isMove(move) || !meaningOf(shown).picks)
        return false;
    changed(Change::Step);
    clearNotice();
    s.game.pick = move;
    ownMove() = move;
    // In the failed state the board still shows the pick, and nothing follows.
    if (s.step == Step::Failed) {
        refresh();
        return true;
    }

    const bool player1 = s.role == Role::Player1;
    if (player1 && s.play == Play::Classic) {
        send(encodeMove(move));
        clearReceived();
        s.step = Step::AwaitAnswer;
    } else if (player1) {
        s.fair.pick = move;
        s.fair.secret = fair::drawSecret();
        s.step = Step::Committing;
        HashJob job;
        job.kind = HashJob::Kind::Commit;
        job.pick = move;
        job.secret = s.fair.secret;
        startHash(job);
    } else if (s.play == Play::Classic) {
        send(encodeMove(move));
        s.step = Step::Player2Sent;
    } else {
        // Player 2's number goes out, and the round stays unopened until
        // Player 1's opening comes.
        const std::string number = encodeMove(move);
        s.fair.current = number;
        send(number);
        clearReceived();
        setMessage(text::unopened);
        s.step = Step::AwaitOpening;
    }
    refresh();
    return true;
}

// Key exchange. The half is read first: an unreadable one leaves the exchange
// open for another try instead of a match without a key.
void Match::exchangeKeys() {
    MatchState& s = state_;
    const std::string typed = core::trim(s.peerHalfBox);
    if (core::length(typed) > limits::halfBox) {
        setMessage(text::inputError);
        return;
    }
    const int half = core::strToInt(typed);
    // A fair copy's half starts with "0", a classic copy's never: a copy that
    // finds the other plays the other way says so, and the key exchange stays
    // open until both play the same way.
    const bool fairPlay = s.play == Play::Fair;
    if (fair::isFairHalf(typed) != fairPlay) {
        setMessage(fairPlay ? text::peerNotFair : text::peerFair);
        return;
    }
    message_.clear();
    s.game.roundNo = 0;
    s.peerHalf = half;
    Exchange exchange(s.random);
    exchange.ownHalf = core::strToInt(s.ownHalf);
    exchange.peerHalf = half;
    exchange.key = s.key;
    exchange.combineKey(s.role);
    s.key = exchange.key;
    if (fairPlay) {
        const bool player1 = s.role == Role::Player1;
        s.fair.player1Half = player1 ? s.ownHalf : typed;
        s.fair.player2Half = player1 ? typed : s.ownHalf;
    }
    // The match's score starts here.
    s.game.wins1 = 0;
    s.game.wins2 = 0;
    s.game.moveName1.clear();
    s.game.moveName2.clear();
    judge();
    if (s.role == Role::Player1) {
        s.step = Step::Player1Picks;
    } else {
        clearReceived();
        s.step = Step::AwaitNumber;
    }
}

// Player 2's number arrives on Player 1's copy: the round is judged. In fair
// play the opening then goes out.
void Match::takeAnswer() {
    MatchState& s = state_;
    setMessage(text::blankMessage);
    if (!receivedIsEightDigits()) {
        setMessage(text::inputError);
        return;
    }
    const std::string digits = core::trim(s.receiveBox);
    s.game.roundNo = core::incremented(s.game.roundNo);
    const DecodeResult result = decodeReceived(digits, s.game.move2);
    if (result != DecodeResult::Ok) {
        fail(Step::AwaitAnswer, decodeMessage(result));
        return;
    }
    judge();
    if (s.play == Play::Classic) {
        s.step = Step::Player1Picks;
        return;
    }
    // Player 2's number of this round is known now, and the next round's
    // commitment is tied to it.
    s.fair.current = digits;
    s.fair.previous = digits;
    send(fair::grouped(fair::opening(pickDigit(s.fair.pick), s.fair.secret)));
    setMessage(text::nextRound);
    s.step = Step::OpeningSent;
}

// Player 1's number arrives on Player 2's copy: his move is read and kept
// hidden, and Player 2 is asked to pick.
void Match::takeNumber() {
    MatchState& s = state_;
    setMessage(text::blankMessage);
    if (!receivedIsEightDigits()) {
        setMessage(text::inputError);
        return;
    }
    s.step = Step::Player2Picks;
    s.game.roundNo = core::incremented(s.game.roundNo);
    const DecodeResult result = decodeReceived(core::trim(s.receiveBox), s.game.move1);
    if (result != DecodeResult::Ok)
        fail(Step::Player2Picks, decodeMessage(result));
}

// Player 1's commitment arrives on Player 2's copy; Player 2 is asked to pick.
void Match::takeCommitment() {
    MatchState& s = state_;
    setMessage(text::blankMessage);
    const std::optional<std::string> commitment = fair::parseNumber(s.receiveBox);
    if (!commitment) {
        setMessage(text::inputError);
        return;
    }
    if (!fair::checkDigitFits(*commitment)) {
        setMessage(text::mistyped);
        return;
    }
    s.fair.commitment = *commitment;
    s.game.roundNo = core::incremented(s.game.roundNo);
    s.step = Step::Player2Picks;
}

// Player 1's opening arrives: it is checked against his commitment off the
// shell's thread.
void Match::startOpeningCheck() {
    MatchState& s = state_;
    const std::optional<std::string> opening = fair::parseNumber(s.receiveBox);
    if (!opening) {
        setMessage(text::inputError);
        return;
    }
    if (!fair::checkDigitFits(*opening)) {
        setMessage(text::mistyped);
        return;
    }
    s.fair.opening = *opening;
    s.step = Step::CheckingOpening;
    HashJob job;
    job.kind = HashJob::Kind::CheckOpening;
    job.commitment = s.fair.commitment;
    job.opening = *opening;
    startHash(job);
}

// Player 2 has sent his number and counts: the round is judged on his copy,
// and the receive box opens for Player 1's next number.
void Match::nextRoundOnPlayer2() {
    judge();
    clearReceived();
    state_.step = Step::AwaitNumber;
}

std::string Match::encodeMove(Move move) {
    Exchange exchange(state_.random);
    exchange.key = state_.key;
    exchange.msgCount = state_.messages;
    const std::string number = exchange.encodeMove(state_.role, move);
    state_.messages = exchange.msgCount;
    return number;
}

DecodeResult Match::decodeReceived(const std::string& digits, Move& move) {
    Exchange exchange(state_.random);
    exchange.key = state_.key;
    exchange.msgCount = state_.messages;
    DecodeResult result = DecodeResult::NotDecodable;
    try {
        result = exchange.decodeReceived(state_.role, digits, move);
    } catch (const core::ConversionError&) {
        // A guard: digits too many for a 32-bit number are a number that
        // does not decode, so that the match never stops in a state without
        // a way on.
    }
    // Counted whatever came of it.
    state_.messages = exchange.msgCount;
    return result;
}

void Match::startHash(HashJob job) {
    const FairRound& f = state_.fair;
    job.matchId = matchId_;
    job.inputs = {f.player1Half, f.player2Half, state_.fairRound(), f.previous};
    job.cost = hashCost;
    job_ = std::move(job);
    // The prompt says the copy is working.
    setMessage(text::blankMessage);
}

std::optional<HashJob> Match::takeHashJob() {
    std::optional<HashJob> job = std::move(job_);
    job_.reset();
    return job;
}

void Match::finishHash(const HashResult& result) {
    MatchState& s = state_;
    const Step awaited =
        result.kind == HashJob::Kind::Commit ? Step::Committing : Step::CheckingOpening;
    if (result.matchId != matchId_ || s.step != awaited)
        return;
    changed(Change::Step);
    // The hash is no action of the player's: a notice that the match goes on
    // stays.
    if (!noticeShown_)
        message_ = text::blankMessage;
    if (!result.ok) {
        fail(awaited == Step::Committing ? Step::Player1Picks : Step::AwaitOpening,
             text::blankMessage);
        refresh();
        throw fair::CryptoError(result.error);
    }
    if (result.kind == HashJob::Kind::Commit) {
        s.fair.commitment = result.commitment;
        send(fair::grouped(result.commitment));
        clearReceived();
        s.step = Step::AwaitAnswer;
    } else if (!result.opened) {
        fail(Step::AwaitOpening, text::openingMismatch);
    } else {
        s.game.move1 = rules::moveForDigit(s.fair.opening.at(0) - '0');
        s.fair.previous = s.fair.current;
        judge();
        clearReceived();
        s.step = Step::AwaitNumber;
    }
    refresh();
}

std::optional<std::string> Match::takeClipboardText() {
    std::optional<std::string> text = std::move(clipboard_);
    clipboard_.reset();
    return text;
}

Change Match::takeChange() {
    return std::exchange(change_, Change::None);
}

void Match::changed(Change change) {
    change_ = std::max(change_, change);
}

void Match::send(const std::string& number) {
    state_.sentNumber = number;
    clipboard_ = number;
}

void Match::clearReceived() {
    state_.receiveBox.clear();
}

// Refuses a received text that is not a number of eight decimal digits,
// leaving the receive box open for a correction. One digit more or less is
// a slip of the finger, which must not end the match.
bool Match::receivedIsEightDigits() const {
    return core::isDigits(core::trim(state_.receiveBox), limits::moveDigits);
}

Move& Match::ownMove() {
    return state_.role == Role::Player1 ? state_.game.move1 : state_.game.move2;
}

void Match::judge() {
    rules::judgeRound(state_.game, state_.role);
    state_.judged = true;
    state_.shownRound = state_.game.roundNo;
    ++verdictStamp_;
}

void Match::fail(Step shownAs, const std::string& message) {
    state_.step = Step::Failed;
    failedAt_ = shownAs;
    failedCountAwake_ = false;
    state_.game.verdict = rules::Verdict::None;
    // The reason takes the notice's place, and stays when the notice would
    // have been cleared.
    setMessage(message);
}

void Match::setMessage(const std::string& text) {
    message_ = text;
    noticeShown_ = false;
}

// The message line's notice that the match goes on stands until the player's
// next move.
void Match::clearNotice() {
    if (noticeShown_)
        setMessage(text::blankMessage);
}

void Match::resume(const MatchState& saved, const std::string& notice) {
    ++matchId_;
    state_ = saved;
    ++verdictStamp_;
    job_.reset();
    clipboard_.reset();
    clipboard_ = offerOf(state_);
    // A hash that was running when the program stopped runs again, from the
    // same pick and secret or the same opening.
    if (state_.step == Step::Committing) {
        HashJob job;
        job.kind = HashJob::Kind::Commit;
        job.pick = state_.fair.pick;
        job.secret = state_.fair.secret;
        startHash(job);
    } else if (state_.step == Step::CheckingOpening) {
        HashJob job;
        job.kind = HashJob::Kind::CheckOpening;
        job.commitment = state_.fair.commitment;
        job.opening = state_.fair.opening;
        startHash(job);
    }
    message_ = notice;
    noticeShown_ = true;
    refresh();
}

} // namespace pair
