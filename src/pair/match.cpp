// SPDX-License-Identifier: MIT
#include "match.h"

#include "conv.h"
#include "errors.h"
#include "matchtexts.h"

#include <algorithm>

namespace pair {
namespace {

using rules::Move;
using rules::Role;

// The text of a box with blanks and control characters dropped at both ends.
std::string trimmed(const QString& text) {
    return toolkit::trim(text.toStdString());
}

// Whether text is length decimal digits and nothing else.
bool allDigits(const std::string& text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal digits in a typed number, however it is grouped.
qsizetype digitCount(const QString& text) {
    return std::count_if(text.begin(), text.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A typed classic half wakes the count button only when it is worth more
// than this; 1100 itself, and every smaller value, leaves the button asleep.
constexpr int halfMustExceed = 1100;

} // namespace

HashResult runHashJob(const HashJob& job) {
    HashResult result;
    result.kind = job.kind;
    result.matchId = job.matchId;
    try {
        if (job.kind == HashJob::Kind::Commit) {
            const char pick = static_cast<char>('0' + rules::digitOf(job.pick));
            result.commitment = fair::commitment(job.inputs, pick, job.secret, job.cost);
        } else {
            result.opened = fair::verifyOpening(job.commitment, job.opening, job.inputs, job.cost);
        }
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    } catch (...) {
        result.error = "unknown failure";
    }
    return result;
}

Match::Match() {
    game_.verdict = rules::Verdict::None;
    screen_.matchCaption = text::newMatch;
    screen_.countCaption = text::count;
    screen_.round = QStringLiteral("0");
    // At start-up the labels stand empty, the boxes are hidden.
    screen_.prompt.shown = true;
    screen_.clipboardNote.shown = true;
    screen_.receiveCaption.shown = true;
    screen_.takeHalf.shown = true;
    screen_.sendHalf = {QStringLiteral(" "), true};
    random_.randomize();
}

void Match::chooseRole(Role role) {
    if (!active() && (role == Role::Player1 || role == Role::Player2))
        chosenRole_ = role;
}

void Match::choosePlay(Play play) {
    if (!active())
        chosenPlay_ = play;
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
    ++matchId_;
    play_ = chosenPlay_;
    role_ = chosenRole_;
    game_.role = role_;
    fair_ = FairRound();
    random_.randomize();
    game_.wins1 = 0;
    game_.wins2 = 0;
    game_.moveName1.clear();
    game_.moveName2.clear();
    game_.move1 = Move::None;
    game_.move2 = Move::None;
    outNumber_.clear();
    received_.clear();
    peerHalfText_.clear();
    errorText_.clear();
    halfWakes_ = false;
    if (play_ == Play::Fair) {
        // A fair half comes from the system's random source and keeps its
        // leading "0", which tells the other copy that this one plays fair.
        const std::string half = fair::drawFairHalf();
        exchange_.ownHalf = toolkit::strToInt(half);
        ownHalfText_ = QString::fromStdString(half);
    } else {
        exchange_.drawOwnHalf();
        ownHalfText_ = QString::number(exchange_.ownHalf);
    }
    clipboard_ = ownHalfText_;
    step_ = Step::KeyExchange;
    refresh();
}

void Match::end() {
    if (!active())
        return;
    step_ = Step::Idle;
    role_ = Role::None;
    game_.role = Role::None;
    game_.verdict = rules::Verdict::None;
    game_.pick = Move::None;
    job_.reset();
    // The exchange boxes and messages stay as they were until the next match.
    screen_.matchCaption = text::newMatch;
    screen_.matchEnabled = true;
    screen_.countEnabled = false;
    screen_.choicesEnabled = true;
    screen_.sendHalf.shown = false;
    screen_.busy = false;
}

void Match::typePeerHalf(const QString& text) {
    peerHalfText_ = text;
    // The box shows what was typed even when it is no number.
    refresh();
    if (step_ == Step::KeyExchange) {
        // A fair half ("0000".."0999") wakes the button in fair play.
        const int least = play_ == Play::Fair ? 0 : halfMustExceed + 1;
        if (text.size() < 4)
            halfWakes_ = false;
        else if (toolkit::strToInt(trimmed(text)) >= least)
            halfWakes_ = true;
    }
    refresh();
}

void Match::typeReceived(const QString& text) {
    received_ = text;
    // In the failed state typing still wakes the count button, which then
    // does nothing.
    if (step_ == Step::Failed)
        failedCountAwake_ = (failedAt_ == Step::AwaitAnswer || failedAt_ == Step::AwaitOpening) &&
                            receiveBoxWakes(failedAt_);
    refresh();
}

void Match::count() {
    clearNotice();
    switch (step_) {
    case Step::KeyExchange:
        exchangeKeys();
        break;
    case Step::AwaitAnswer:
        takeAnswer();
        break;
    case Step::OpeningSent:
        // The opening has gone out: on to the next round.
        errorText_ = text::noError;
        step_ = Step::Player1Picks;
        break;
    case Step::AwaitNumber:
        if (play_ == Play::Fair)
            takeCommitment();
        else
            takeNumber();
        break;
    case Step::Player2Sent:
        nextRoundOnPlayer2();
        break;
    case Step::AwaitOpening:
        askForOpening();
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
    if (step_ == Step::KeyExchange && trimmed(peerHalfText_).size() > 3)
        count();
}

void Match::enterInReceiveBox() {
    if (step_ != Step::AwaitAnswer && step_ != Step::AwaitNumber && step_ != Step::AwaitOpening)
        return;
    const bool whole = wantsLongNumber(step_) ? digitCount(received_) >= fair::numberDigits
                                              : trimmed(received_).size() > 7;
    if (whole)
        count();
}

void Match::enterInSendBox() {
    // Only where the send box is shown without the receive box.
    if (step_ == Step::Player2Sent || step_ == Step::OpeningSent)
        count();
}

bool Match::pick(Move move) {
    const Step shown = step_ == Step::Failed ? failedAt_ : step_;
    if (!rules::isMove(move) || !picksWanted(shown))
        return false;
    clearNotice();
    game_.pick = move;
    ownMove() = move;
    // In the failed state the board still shows the pick, and nothing follows.
    if (step_ == Step::Failed)
        return true;

    if (role_ == Role::Player1 && play_ == Play::Classic) {
        send(QString::fromStdString(exchange_.encodeMove(role_, move)));
        openReceiveBox();
        step_ = Step::AwaitAnswer;
    } else if (role_ == Role::Player1) {
        fair_.round = toolkit::incremented(game_.roundNo);
        fair_.pick = move;
        fair_.secret = fair::drawSecret();
        HashJob job;
        job.kind = HashJob::Kind::Commit;
        job.pick = move;
        job.secret = fair_.secret;
        startHash(job);
        step_ = Step::Committing;
    } else if (play_ == Play::Classic) {
        send(QString::fromStdString(exchange_.encodeMove(role_, move)));
        step_ = Step::Player2Sent;
    } else {
        // Player 2's number goes out, and the round stays unopened until
        // Player 1's opening comes.
        const std::string number = exchange_.encodeMove(role_, move);
        fair_.current = number;
        send(QString::fromStdString(number));
        openReceiveBox();
        errorText_ = text::unopened;
        step_ = Step::AwaitOpening;
    }
    refresh();
    return true;
}

// Key exchange. The half is read first: an unreadable one leaves the exchange
// open for another try instead of a match without a key.
void Match::exchangeKeys() {
    const std::string typed = trimmed(peerHalfText_);
    const int half = toolkit::strToInt(typed);
    // A fair copy's half starts with "0", a classic copy's never: a copy that
    // finds the other plays the other way says so, and the key exchange stays
    // open until both play the same way.
    if (fair::isFairHalf(typed) != (play_ == Play::Fair)) {
        errorText_ = play_ == Play::Fair ? text::peerNotFair : text::peerFair;
        return;
    }
    errorText_.clear();
    game_.roundNo = 0;
    exchange_.peerHalf = half;
    exchange_.combineKey(role_);
    if (play_ == Play::Fair) {
        const std::string own = ownHalfText_.toStdString();
        fair_.player1Half = role_ == Role::Player1 ? own : typed;
        fair_.player2Half = role_ == Role::Player1 ? typed : own;
    }
    judge();
    if (role_ == Role::Player1) {
        step_ = Step::Player1Picks;
    } else {
        openReceiveBox();
        step_ = Step::AwaitNumber;
    }
}

// Player 2's number arrives on Player 1's copy: the round is judged. In fair
// play the opening then goes out.
void Match::takeAnswer() {
    errorText_ = text::noError;
    if (!receivedIsDigits()) {
        errorText_ = text::inputError;
        return;
    }
    const std::string digits = trimmed(received_);
    game_.roundNo = toolkit::incremented(game_.roundNo);
    DecodeResult result = DecodeResult::NotDecodable;
    try {
        result = exchange_.decodeReceived(role_, digits, game_.move2);
    } catch (const toolkit::ConversionError&) {
        // A guard: digits too many for a 32-bit number are a number that
        // does not decode, so that the match never stops in a state without
        // a way on.
    }
    if (result != DecodeResult::Ok) {
        fail(Step::AwaitAnswer, QString::fromStdString(decodeMessage(result)));
        return;
    }
    judge();
    if (play_ == Play::Classic) {
        step_ = Step::Player1Picks;
        return;
    }
    fair_.current = digits;
    fair_.previous = fair_.current;
    const char pick = static_cast<char>('0' + rules::digitOf(fair_.pick));
    send(QString::fromStdString(fair::grouped(fair::opening(pick, fair_.secret))));
    errorText_ = text::nextRound;
    step_ = Step::OpeningSent;
}

// Player 1's number arrives on Player 2's copy: his move is read and kept
// hidden, and Player 2 is asked to pick.
void Match::takeNumber() {
    errorText_ = text::noError;
    if (!receivedIsDigits()) {
        errorText_ = text::inputError;
        return;
    }
    step_ = Step::Player2Picks;
    game_.roundNo = toolkit::incremented(game_.roundNo);
    DecodeResult result = DecodeResult::NotDecodable;
    try {
        result = exchange_.decodeReceived(role_, trimmed(received_), game_.move1);
    } catch (const toolkit::ConversionError&) {
        // The same guard as for Player 1's copy.
    }
    if (result != DecodeResult::Ok)
        fail(Step::Player2Picks, QString::fromStdString(decodeMessage(result)));
}

// Player 1's commitment arrives on Player 2's copy; Player 2 is asked to pick.
void Match::takeCommitment() {
    errorText_ = text::noError;
    const std::optional<std::string> commitment = fair::parseNumber(received_.toStdString());
    if (!commitment) {
        errorText_ = text::inputError;
        return;
    }
    if (!fair::checkDigitFits(*commitment)) {
        errorText_ = text::mistyped;
        return;
    }
    fair_.commitment = *commitment;
    game_.roundNo = toolkit::incremented(game_.roundNo);
    fair_.round = game_.roundNo;
    step_ = Step::Player2Picks;
}

// Player 1's opening arrives: it is checked against his commitment off the
// window's thread.
void Match::askForOpening() {
    const std::optional<std::string> opening = fair::parseNumber(received_.toStdString());
    if (!opening) {
        errorText_ = text::inputError;
        return;
    }
    if (!fair::checkDigitFits(*opening)) {
        errorText_ = text::mistyped;
        return;
    }
    HashJob job;
    job.kind = HashJob::Kind::CheckOpening;
    job.commitment = fair_.commitment;
    job.opening = *opening;
    fair_.opening = *opening;
    startHash(job);
    step_ = Step::CheckingOpening;
}

// Player 2 has sent his number and counts: the round is judged on his copy,
// and the receive box opens for Player 1's next number.
void Match::nextRoundOnPlayer2() {
    judge();
    openReceiveBox();
    step_ = Step::AwaitNumber;
}

void Match::startHash(HashJob job) {
    job.matchId = matchId_;
    job.inputs = fairInputs();
    job.cost = hashCost;
    job_ = std::move(job);
    // The prompt says the copy is working.
    errorText_ = text::noError;
}

std::optional<HashJob> Match::takeHashJob() {
    std::optional<HashJob> job = std::move(job_);
    job_.reset();
    return job;
}

void Match::finishHash(const HashResult& result) {
    const Step awaited =
        result.kind == HashJob::Kind::Commit ? Step::Committing : Step::CheckingOpening;
    if (result.matchId != matchId_ || step_ != awaited)
        return;
    // The hash is no action of the player's: a notice that the match goes on
    // stays.
    if (!noticeShown_)
        errorText_ = text::noError;
    if (!result.ok) {
        fail(awaited == Step::Committing ? Step::Player1Picks : Step::AwaitOpening, text::noError);
        refresh();
        throw fair::CryptoError(result.error);
    }
    if (result.kind == HashJob::Kind::Commit) {
        fair_.commitment = result.commitment;
        send(QString::fromStdString(fair::grouped(result.commitment)));
        openReceiveBox();
        step_ = Step::AwaitAnswer;
    } else if (!result.opened) {
        fail(Step::AwaitOpening, text::openingMismatch);
    } else {
        game_.move1 = rules::moveForDigit(fair_.opening.at(0) - '0');
        fair_.previous = fair_.current;
        judge();
        openReceiveBox();
        step_ = Step::AwaitNumber;
    }
    refresh();
}

std::optional<QString> Match::takeClipboardText() {
    std::optional<QString> text = std::move(clipboard_);
    clipboard_.reset();
    return text;
}

void Match::send(const QString& number) {
    outNumber_ = number;
    clipboard_ = number;
}

void Match::openReceiveBox() {
    received_.clear();
}

// Refuses a received text that is not a number of eight decimal digits,
// leaving the receive box open for a correction.
bool Match::receivedIsDigits() const {
    // Every move number has eight digits: one more or one less is a slip of
    // the finger, which must not end the match.
    return allDigits(trimmed(received_), 8);
}

Move& Match::ownMove() {
    return role_ == Role::Player1 ? game_.move1 : game_.move2;
}

void Match::judge() {
    rules::judgeRound(game_);
    scoreboard_ = {true, game_.wins1, game_.wins2, game_.roundNo, game_.moveName1, game_.moveName2};
    ++judgements_;
}

void Match::fail(Step shownAs, const QString& message) {
    step_ = Step::Failed;
    failedAt_ = shownAs;
    failedCountAwake_ = false;
    game_.verdict = rules::Verdict::None;
    errorText_ = message;
    // The reason takes the notice's place, and stays when the notice is cleared.
    noticeShown_ = false;
}

fair::RoundInputs Match::fairInputs() const {
    return {fair_.player1Half, fair_.player2Half, fair_.round, fair_.previous};
}

bool Match::wantsLongNumber(Step step) const {
    return play_ == Play::Fair && role_ == Role::Player2 &&
           (step == Step::AwaitNumber || step == Step::AwaitOpening);
}

bool Match::picksWanted(Step step) const {
    return step == Step::Player1Picks || step == Step::Player2Picks;
}

// The count button wakes while the receive box holds a whole number.
bool Match::receiveBoxWakes(Step step) const {
    return wantsLongNumber(step) ? digitCount(received_) >= fair::numberDigits
                                 : received_.size() > 7;
}

void Match::refresh() {
    if (step_ == Step::Idle) {
        // The boxes of the last match stay on screen, and take typing.
        screen_.receiveBox.text = received_;
        screen_.peerHalfBox.text = peerHalfText_;
        return;
    }
    screen_ = screenFor(step_ == Step::Failed ? failedAt_ : step_);
    if (step_ == Step::Failed) {
        screen_.countCaption = text::count;
        screen_.countEnabled = failedCountAwake_;
    }
}

Screen Match::screenFor(Step step) const {
    const bool player1 = role_ == Role::Player1;
    const bool fair = play_ == Play::Fair;
    Screen s;
    s.matchCaption = text::endMatch;
    s.matchEnabled = !busy();
    s.choicesEnabled = false;
    s.busy = busy();
    s.errorLine = errorText_;
    s.wideSendBox = fair && player1;
    s.wideReceiveBox = fair && !player1;
    s.countCaption = text::count;
    if (scoreboard_.judged) {
        const QString gap(8, QLatin1Char(' '));
        s.player1Score = text::player1Score + QString::number(scoreboard_.wins1) + gap +
                         scoreboard_.moveName1 + QLatin1Char(' ');
        s.player2Score = text::player2Score + QString::number(scoreboard_.wins2) + gap +
                         scoreboard_.moveName2 + QLatin1Char(' ');
        s.round = QString::number(scoreboard_.round);
    } else {
        s.round = QStringLiteral("0");
    }
    // The number just sent, in the send box and on the clipboard.
    const auto showSent = [&] {
        s.prompt = {text::sendPrompt, true};
        s.sendBox = {outNumber_, true};
        s.clipboardNote = {text::onClipboard, true};
        s.countCaption = text::countNextRound;
    };
    // The receive box under its caption, awake by what it holds.
    const auto showReceive = [&](const QString& caption) {
        s.receiveCaption = {caption, true};
        s.receiveBox = {received_, true};
        s.countEnabled = receiveBoxWakes(step);
    };

    switch (step) {
    case Step::Idle:
    case Step::Failed:
        break;
    case Step::KeyExchange:
        s.sendHalf = {player1 ? text::sendHalfTo2 : text::sendHalfTo1, true};
        s.ownHalfBox = {ownHalfText_, true};
        s.clipboardNote = {text::halfOnClipboard, true};
        s.takeHalf = {player1 ? text::takeHalfFrom2 : text::takeHalfFrom1, true};
        s.peerHalfBox = {peerHalfText_, true};
        s.countEnabled = halfWakes_;
        break;
    case Step::Player1Picks:
        s.prompt = {text::player1Pick, true};
        break;
    case Step::Committing:
        s.prompt = {text::working, true};
        break;
    case Step::AwaitAnswer:
        showSent();
        showReceive(text::receiveCaption);
        break;
    case Step::OpeningSent:
    case Step::Player2Sent:
        showSent();
        s.countEnabled = true;
        break;
    case Step::AwaitNumber:
        showReceive(fair ? text::commitmentCaption : text::receiveCaption);
        break;
    case Step::Player2Picks:
        s.prompt = {text::player2Pick, true};
        break;
    case Step::AwaitOpening:
        showSent();
        showReceive(text::openingCaption);
        break;
    case Step::CheckingOpening:
        // The number has gone out; the prompt takes the send box's place.
        s.prompt = {text::working, true};
        showReceive(text::openingCaption);
        s.countCaption = text::countNextRound;
        break;
    }
    if (s.busy)
        s.countEnabled = false;
    return s;
}

} // namespace pair

namespace pair {
namespace {

using rules::Move;
using rules::Role;

// A number as this program shows it in the send box: classic digits, or a
// fair number in groups of four.
bool isShownNumber(const QString& number, Play play, Role role) {
    const std::string text = number.toStdString();
    if (play == Play::Fair && role == Role::Player1)
        return text.size() == 19 && fair::parseNumber(text).has_value() &&
               fair::grouped(*fair::parseNumber(text)) == text;
    return !text.empty() && text.size() <= 10 && allDigits(text, text.size()) && text[0] != '0';
}

bool isMoveName(const QString& name) {
    return name.isEmpty() || name == rules::moveName(Move::Rock) ||
           name == rules::moveName(Move::Scissors) || name == rules::moveName(Move::Paper);
}

// The steps in which the number last sent is the one to send: it is offered
// again when such a match goes on after a stop.
bool afterSending(Step step) {
    return step == Step::AwaitAnswer || step == Step::OpeningSent || step == Step::Player2Sent ||
           step == Step::AwaitOpening || step == Step::CheckingOpening;
}

// The steps a copy passes through in a match, by its role and way of play.
bool reaches(Role role, Play play, Step step) {
    const bool fair = play == Play::Fair;
    switch (step) {
    case Step::KeyExchange:
        return true;
    case Step::Player1Picks:
    case Step::AwaitAnswer:
        return role == Role::Player1;
    case Step::Committing:
    case Step::OpeningSent:
        return role == Role::Player1 && fair;
    case Step::AwaitNumber:
    case Step::Player2Picks:
        return role == Role::Player2;
    case Step::Player2Sent:
        return role == Role::Player2 && !fair;
    case Step::AwaitOpening:
    case Step::CheckingOpening:
        return role == Role::Player2 && fair;
    case Step::Idle:
    case Step::Failed:
        return false;
    }
    return false;
}

} // namespace

SavedMatch Match::saved() const {
    SavedMatch s;
    s.role = role_;
    s.play = play_;
    s.step = step_;
    s.ownHalf = exchange_.ownHalf;
    s.peerHalf = exchange_.peerHalf;
    s.key = exchange_.key;
    s.messages = exchange_.msgCount;
    s.ownHalfText = ownHalfText_;
    s.peerHalfText = peerHalfText_;
    s.received = received_;
    s.outNumber = outNumber_;
    s.halfWakes = halfWakes_;
    s.generator = random_.state();
    s.game = game_;
    s.scoreboard = scoreboard_;
    s.fair = fair_;
    return s;
}

QString Match::inconsistency(const SavedMatch& s) {
    if (s.role != Role::Player1 && s.role != Role::Player2)
        return QStringLiteral("no role");
    if (!reaches(s.role, s.play, s.step))
        return QStringLiteral("a step this role never reaches");
    const bool fairPlay = s.play == Play::Fair;
    const std::string ownHalf = s.ownHalfText.toStdString();
    if (fairPlay ? !fair::isFairHalf(ownHalf) || ownHalf.size() != 4
                 : !(s.ownHalf >= 1000 && s.ownHalf <= 9999))
        return QStringLiteral("an own half out of its format");
    if (ownHalf != std::to_string(s.ownHalf) &&
        !(fairPlay && toolkit::strToInt(ownHalf) == s.ownHalf))
        return QStringLiteral("an own half that differs from its text");
    const int counters[] = {s.messages,         s.game.roundNo,     s.game.wins1,      s.game.wins2,
                            s.scoreboard.wins1, s.scoreboard.wins2, s.scoreboard.round};
    if (std::any_of(std::begin(counters), std::end(counters), [](int n) { return n < 0; }))
        return QStringLiteral("a negative counter");
    if (qint64(s.game.wins1) + s.game.wins2 > s.game.roundNo ||
        qint64(s.scoreboard.wins1) + s.scoreboard.wins2 > s.scoreboard.round ||
        s.scoreboard.round > s.game.roundNo)
        return QStringLiteral("a score above the rounds played");
    if (!isMoveName(s.game.moveName1) || !isMoveName(s.game.moveName2) ||
        !isMoveName(s.scoreboard.moveName1) || !isMoveName(s.scoreboard.moveName2))
        return QStringLiteral("a move name out of its format");
    if (s.peerHalfText.size() > 4 || s.received.size() > 40 || s.outNumber.size() > 19)
        return QStringLiteral("a box holding more than it takes");
    if (s.step != Step::KeyExchange) {
        if (s.peerHalf < lowestHalf || s.peerHalf > highestHalf)
            return QStringLiteral("the other half out of its range");
        toolkit::Random unused;
        Exchange check(unused);
        check.ownHalf = s.ownHalf;
        check.peerHalf = s.peerHalf;
        check.combineKey(s.role);
        if (check.key != s.key)
            return QStringLiteral("a key that the halves do not give");
        if (!s.scoreboard.judged)
            return QStringLiteral("a match past its key exchange never judged");
    }
    if ((afterSending(s.step) || !s.outNumber.isEmpty()) &&
        !isShownNumber(s.outNumber, s.play, s.role))
        return QStringLiteral("a sent number out of its format");
    if (fairPlay && s.step != Step::KeyExchange) {
        const FairRound& f = s.fair;
        if (!fair::isFairHalf(f.player1Half) || !fair::isFairHalf(f.player2Half) ||
            f.player1Half.size() != 4 || f.player2Half.size() != 4)
            return QStringLiteral("fair halves out of their format");
        if (f.round < 0 || f.round > s.game.roundNo + 1)
            return QStringLiteral("a fair round out of step");
        const bool committed =
            s.role == Role::Player1 && (s.step == Step::Committing || s.step == Step::AwaitAnswer ||
                                        s.step == Step::OpeningSent);
        if (committed && (!rules::isMove(f.pick) ||
                          !allDigits(f.secret, static_cast<std::size_t>(fair::secretDigits))))
            return QStringLiteral("a commitment without its pick and secret");
        const bool checking = s.role == Role::Player2 &&
                              (s.step == Step::Player2Picks || s.step == Step::AwaitOpening ||
                               s.step == Step::CheckingOpening);
        if (checking && !allDigits(f.commitment, static_cast<std::size_t>(fair::numberDigits)))
            return QStringLiteral("a commitment out of its format");
        if (s.step == Step::CheckingOpening &&
            !allDigits(f.opening, static_cast<std::size_t>(fair::numberDigits)))
            return QStringLiteral("an opening out of its format");
        for (const std::string* number : {&f.previous, &f.current})
            if (number->size() > 10 || !allDigits(*number, number->size()))
                return QStringLiteral("a move number out of its format");
    }
    return {};
}

void Match::resume(const SavedMatch& s, const QString& notice) {
    ++matchId_;
    role_ = s.role;
    play_ = s.play;
    chosenRole_ = s.role;
    chosenPlay_ = s.play;
    step_ = s.step;
    exchange_.ownHalf = s.ownHalf;
    exchange_.peerHalf = s.peerHalf;
    exchange_.key = s.key;
    exchange_.msgCount = s.messages;
    ownHalfText_ = s.ownHalfText;
    peerHalfText_ = s.peerHalfText;
    received_ = s.received;
    outNumber_ = s.outNumber;
    halfWakes_ = s.halfWakes;
    random_.seed(s.generator);
    game_ = s.game;
    scoreboard_ = s.scoreboard;
    fair_ = s.fair;
    ++judgements_;
    errorText_ = notice;
    job_.reset();
    clipboard_.reset();
    if (step_ == Step::KeyExchange)
        clipboard_ = ownHalfText_;
    else if (afterSending(step_))
        clipboard_ = outNumber_;
    // A hash that was running when the program stopped runs again, from the
    // same pick and secret or the same opening.
    if (step_ == Step::Committing) {
        HashJob job;
        job.kind = HashJob::Kind::Commit;
        job.pick = fair_.pick;
        job.secret = fair_.secret;
        startHash(job);
    } else if (step_ == Step::CheckingOpening) {
        HashJob job;
        job.kind = HashJob::Kind::CheckOpening;
        job.commitment = fair_.commitment;
        job.opening = fair_.opening;
        startHash(job);
    }
    errorText_ = notice;
    noticeShown_ = true;
    refresh();
}

// The message line's notice that the match goes on stands until the player's
// next move.
void Match::clearNotice() {
    if (noticeShown_)
        errorText_ = text::noError;
    noticeShown_ = false;
}

} // namespace pair
