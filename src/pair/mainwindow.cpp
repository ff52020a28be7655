// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "design.h"
#include "guard.h"
#include "keycodes.h"
#include "qtconv.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

namespace pair {
namespace {

// The role buttons and the fair-play box, locked during a match and still
// readable then.
template <class Button> Button* makeChoice(QWidget* parent, const toolkit::ButtonSpec& choice) {
    auto* button = toolkit::makeButton<Button>(parent, choice);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, design::lockedRoleText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, design::lockedRoleText);
    button->setPalette(palette);
    return button;
}

// The digits in a typed number, however it is grouped.
qsizetype digitCount(const QString& text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Boxes that the program disables still show their number plainly.
void keepReadableWhenDisabled(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, design::readableBoxText);
    palette.setColor(QPalette::Disabled, QPalette::Base, design::readableBoxBase);
    palette.setColor(QPalette::Active, QPalette::Base, design::readableBoxBase);
    palette.setColor(QPalette::Inactive, QPalette::Base, design::readableBoxBase);
    widget.setPalette(palette);
}

// The exchange core names the roles by their tags: "5" Player 1, "6"
// Player 2, "0" no match on.
std::string coreRole(rules::Role role) {
    switch (role) {
    case rules::Role::Player1:
        return "5";
    case rules::Role::Player2:
        return "6";
    case rules::Role::None:
        break;
    }
    return "0";
}

} // namespace

TForm1::TForm1(const QString& dataFolder) : GameWindow(design::form, dataFolder) {
    using toolkit::Label;
    RadioButton1 = makeChoice<QRadioButton>(this, design::player1Radio);
    RadioButton2 = makeChoice<QRadioButton>(this, design::player2Radio);
    RadioButton1->setChecked(true);
    CheckBox1 = makeChoice<QCheckBox>(this, design::fairCheck);
    Label1 = new Label(this, design::youLabel);
    Label2 = new Label(this, design::player1ScoreLabel);
    Label3 = new Label(this, design::player2ScoreLabel);
    Label4 = new Label(this, design::promptLabel);
    Label5 = new Label(this, design::clipboardNoteLabel);
    Label6 = new Label(this, design::receiveLabel);
    Label7 = new Label(this, design::takeHalfLabel);
    Label11 = new Label(this, design::errorLabel);
    Label12 = new Label(this, design::roundLabel);
    Label13 = new Label(this, design::creditLabel);
    Label14 = new Label(this, design::sendHalfLabel);

    Button1 = toolkit::makeButton(this, design::countButton, [this] { Button1Click(); });
    makeHelpButton(design::helpButton);
    Button3 = toolkit::makeButton(this, design::matchButton, [this] { Button3Click(); });
    match.countCaption = design::countButton.caption;
    match.matchCaption = design::matchButton.caption;

    Edit1 = new toolkit::Edit(this, design::sendBox);
    Edit1->hide();
    keepReadableWhenDisabled(*Edit1);
    Edit2 = new toolkit::Edit(this, design::receiveBox);
    Edit2->hide();
    Edit3 = new toolkit::Edit(this, design::ownHalfBox);
    keepReadableWhenDisabled(*Edit3);
    Edit3->setEnabled(false);
    Edit4 = new toolkit::Edit(this, design::peerHalfBox);

    setTabOrder(Button3, Button1);
    setTabOrder(Button1, helpButton);
    setTabOrder(helpButton, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, CheckBox1);
    Button3->setFocus();

    Edit1->onChange = [this] { Edit1Change(); };
    Edit2->onChange = [this] { Edit2Change(); };
    Edit4->onChange = [this] { Edit4Change(); };
    Edit1->onKeyDown = [this](int key) { Edit1KeyDown(key); };
    Edit2->onKeyDown = [this](int key) { Edit2KeyDown(key); };
    Edit3->onKeyDown = [this](int key) { Edit4KeyDown(key); };
    Edit4->onKeyDown = [this](int key) { Edit4KeyDown(key); };
    enableKeyPreview();

    toolkit::guarded([this] { FormCreate(); });
}

void TForm1::setMatchCaption(const QString& caption) {
    match.matchCaption = caption;
    Button3->setText(caption);
}

void TForm1::setCountCaption(const QString& caption) {
    match.countCaption = caption;
    Button1->setText(caption);
}

void TForm1::FormCreate() {
    state.pick = rules::Move::None;
    state.role = rules::Role::None;
    exchange.noiseDigit = 0;
    exchange.moveDigit = "0";
    exchange.digits.convText = "0";
    exchange.decodeFailed = 0;
    loadPictures();
    Edit1->hide();
    Edit3->hide();
    Edit4->hide();
    Button1->setEnabled(false);
    setMatchCaption(design::newMatch);
    state.verdict = rules::Verdict::None;
    random.randomize();
    match.step = 1;
}

void TForm1::paintWindow() {
    drawBoard();
    procik9();
    drawVerdict(state.verdict, design::verdictPlace);
}

void TForm1::procik9() {
    shared::drawDigits(canvas(), geometry, state.pick);
}

void TForm1::procik2() {
    rules::judgeRound(state);
    const QString gap(8, QLatin1Char(' '));
    Label2->setCaption(design::player1Score + toolkit::intToQString(state.wins1) + gap +
                       state.moveName1 + QLatin1Char(' '));
    Label3->setCaption(design::player2Score + toolkit::intToQString(state.wins2) + gap +
                       state.moveName2 + QLatin1Char(' '));
    Label12->setCaption(toolkit::intToQString(state.roundNo));
    drawVerdict(state.verdict, design::verdictPlace);
}

void TForm1::procik3() {
    if (state.role == rules::Role::Player1)
        state.move1 = state.pick;
    else
        state.move2 = state.pick;
    exchange.moveDigit = std::to_string(rules::digitOf(state.pick));
}

void TForm1::procik8() {
    Edit1->hide();
    Edit1->setText(QString());
    Edit2->hide();
    Edit2->setText(QString());
    Edit3->hide();
    Edit3->setText(QString());
    Label4->hide();
    Label5->hide();
    Label6->hide();
    Label14->hide();
    Label7->setCaption(QString());
    Label11->setCaption(QString());
    Label4->show();
}

void TForm1::zwb08() {
    const bool player1 = state.role == rules::Role::Player1;
    Edit4->setText(QString());
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    Label5->setCaption(design::halfOnClipboard);
    Label5->show();
    QString half;
    if (match.fairPlay) {
        // A fair half comes from the system's random source and keeps its
        // leading "0", which tells the other copy that this one plays fair.
        match.fair.ownHalf = fair::drawFairHalf();
        half = QString::fromStdString(match.fair.ownHalf);
        exchange.ownHalf = toolkit::strToInt(half);
    } else {
        exchange.zwb13();
        half = toolkit::intToQString(exchange.ownHalf);
    }
    Edit3->setText(half);
    toolkit::setClipboardText(half);
    Label14->setCaption(player1 ? design::sendHalfTo2 : design::sendHalfTo1);
    Label14->show();
    Edit3->show();
    Label7->setCaption(player1 ? design::takeHalfFrom2 : design::takeHalfFrom1);
    Label7->show();
    Edit4->show();
    Button1->setEnabled(false);
    setCountCaption(design::count);
    setMatchCaption(design::endMatch);
}

void TForm1::zwb11() {
    exchange.zwb11(coreRole(state.role));
}

void TForm1::zwb12() {
    DecodeResult result;
    // The core reads a move back as its digit.
    int move1 = rules::digitOf(state.move1);
    int move2 = rules::digitOf(state.move2);
    try {
        result = exchange.zwb12(coreRole(state.role), state.roundNo, move1, move2);
        state.move1 = rules::moveForDigit(move1);
        state.move2 = rules::moveForDigit(move2);
    } catch (const toolkit::ConversionError&) {
        // A guard: the receive box holds at most eight digits, which always
        // convert. A work text that still fails (one too long for 32 bits)
        // is a number that does not decode, so that the match never stops
        // in a state without a way on.
        exchange.decodeFailed = 1;
        result = DecodeResult::NotDecodable;
    }
    if (result != DecodeResult::Ok)
        Label11->setCaption(QString::fromStdString(decodeMessage(result)));
}

bool TForm1::pickGateClosed() const {
    return match.busy || RadioButton1->isEnabled() || Edit1->isVisibleTo(this) ||
           Edit2->isVisibleTo(this) || Edit3->isVisibleTo(this) || Edit4->isVisibleTo(this);
}

void TForm1::keyPressed(int key) {
    if (key == toolkit::vk::Escape) {
        toolkit::terminateProgram();
        return;
    }
    if (pickGateClosed())
        return;
    if (const int cell = rules::BoardGeometry::cellForKey(key))
        pickCell(cell);
}

void TForm1::mousePressed(int x, int y) {
    if (pickGateClosed())
        return;
    if (const int cell = geometry.cellAt(x, y))
        pickCell(cell);
}

void TForm1::pickCell(int cell) {
    state.pick = rules::moveForDigit(cell);
    procik9();
    procik3();
    Button1Click();
}

void TForm1::Button3Click() {
    if (match.busy)
        return;
    const QString caption = match.matchCaption;
    if (caption == design::endMatch) {
        match.step = 1;
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
        CheckBox1->setEnabled(true);
        setMatchCaption(design::newMatch);
        Button1->setEnabled(false);
        state.verdict = rules::Verdict::None;
        state.pick = rules::Move::None;
        procik9();
        Label14->hide();
        state.role = rules::Role::None;
    } else if (caption == design::newMatch) {
        match.fairPlay = CheckBox1->isChecked();
        match.fair = FairRound();
        CheckBox1->setEnabled(false);
        useBoxDesign(match.fairPlay);
        procik8();
        random.randomize();
        state.role = RadioButton1->isChecked() ? rules::Role::Player1 : rules::Role::Player2;
        state.wins1 = 0;
        state.wins2 = 0;
        state.moveName1.clear();
        state.moveName2.clear();
        match.step = 1;
        setMatchCaption(design::endMatch);
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        Button1->setEnabled(false);
        exchange.decodeFailed = 0;
        Label4->hide();
        state.move1 = rules::Move::None;
        state.move2 = rules::Move::None;
        zwb08();
    }
}

void TForm1::countAndClear() {
    procik2();
    const QList<QWidget*> exchangeControls{Label6, Edit1,  Edit2,  Edit3,  Edit4,
                                           Label4, Label5, Label7, Label14};
    for (QWidget* widget : exchangeControls)
        widget->hide();
}

void TForm1::showOutgoing() {
    zwb11();
    match.outNumber = QString::fromStdString(exchange.digits.workText);
    toolkit::setTextColor(*Label4, design::red);
    Label4->show();
}

void TForm1::showReceiveBox() {
    toolkit::setTextColor(*Label6, design::red);
    Edit2->setText(QString());
    Label6->setCaption(design::receiveCaption);
    Label6->show();
    Edit2->show();
}

// The number just built goes into the send box and onto the clipboard.
void TForm1::showSentNumber() {
    Label4->setCaption(design::sendPrompt);
    Button1->setEnabled(false);
    setCountCaption(design::countNextRound);
    Edit1->show();
    Edit1->setEnabled(false);
    Edit1->setText(match.outNumber);
    toolkit::setClipboardText(match.outNumber);
    Label5->setCaption(design::onClipboard);
    Label5->show();
}

// Refuses a received text with anything but decimal digits in it, and an
// empty one, leaving the receive box open for a correction.
bool TForm1::digitCheck() {
    Label11->setCaption(design::noError);
    const QString received = toolkit::trim(Edit2->text());
    exchange.digits.workText = received.toStdString();
    bool digitsOnly = !received.isEmpty();
    for (const QChar c : received) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            digitsOnly = false;
            break;
        }
    }
    if (!digitsOnly)
        Label11->setCaption(design::inputError);
    return digitsOnly;
}

void TForm1::failureEnding() {
    match.step = 6;
    Button1->setEnabled(false);
    state.verdict = rules::Verdict::None;
    setCountCaption(design::count);
    exchange.decodeFailed = 0;
}

void TForm1::Button1Click() {
    if (match.matchCaption != design::endMatch || match.busy)
        return;
    const bool player1 = state.role == rules::Role::Player1;
    const bool player2 = state.role == rules::Role::Player2;

    if (match.step == 1) {
        // Key exchange. The half is read first: an unreadable one leaves the
        // exchange open for another try instead of a match without a key.
        const QString typed = toolkit::trim(Edit4->text());
        const int half = toolkit::strToInt(typed);
        // A fair copy's half starts with "0", a classic copy's never: a copy
        // that finds the other plays the other way says so, and the key
        // exchange stays open until both play the same way.
        if (fair::isFairHalf(typed.toStdString()) != match.fairPlay) {
            Label11->setCaption(match.fairPlay ? design::peerNotFair : design::peerFair);
            return;
        }
        Label11->setCaption(QString());
        state.roundNo = 0;
        match.step = 2;
        exchange.peerHalf = half;
        exchange.zwb14(coreRole(state.role));
        if (match.fairPlay) {
            const std::string peer = typed.toStdString();
            match.fair.player1Half = player1 ? match.fair.ownHalf : peer;
            match.fair.player2Half = player1 ? peer : match.fair.ownHalf;
        }
    }
    if (match.fairPlay) {
        fairStep();
        return;
    }

    if (player2 && match.step == 2) {
        // Player 2 count: the round is judged, the receive box opens.
        countAndClear();
        showReceiveBox();
        setCountCaption(design::count);
        Button1->setEnabled(false);
        match.step = 3;
    } else if (player2 && match.step == 3) {
        // Player 2 receive: Player 1's move is decoded and kept hidden.
        if (!digitCheck())
            return;
        askPlayer2ToPick();
        zwb12();
        if (exchange.decodeFailed == 1)
            failureEnding();
        else
            match.step = 4;
    } else if (player2 && match.step == 4) {
        // Player 2 send.
        showOutgoing();
        showSentNumber();
        // The count button wakes in every round, also when the new number is
        // the same text as the last one and the send box does not change.
        Edit1Change();
        match.step = 2;
    } else if (player1 && match.step == 2) {
        // Player 1 count: after the first round, Player 2's number is decoded first.
        if (match.countCaption == design::countNextRound) {
            if (!digitCheck())
                return;
            exchange.decodeFailed = 0;
            zwb12();
            if (exchange.decodeFailed == 1) {
                failureEnding();
                return;
            }
        }
        countAndClear();
        askPlayer1ToPick();
    } else if (player1 && match.step == 3) {
        // Player 1 send: the number goes out and the receive box opens.
        showOutgoing();
        sendAndAwaitAnswer();
    }
}

// Player 1's number (or commitment) has come in: the receive box closes and
// Player 2 is asked to pick.
void TForm1::askPlayer2ToPick() {
    Edit2->hide();
    Label6->hide();
    Label7->hide();
    Label4->setCaption(design::player2Pick);
    toolkit::setTextColor(*Label4, design::red);
    Label4->show();
    Button1->setEnabled(false);
}

// Player 1's number (or commitment) goes out, and the receive box opens for
// Player 2's.
void TForm1::sendAndAwaitAnswer() {
    showSentNumber();
    showReceiveBox();
    Button1->setEnabled(false);
    Label14->hide();
    match.step = 2;
}

void TForm1::Edit4Change() {
    const QString text = Edit4->text();
    // A fair half ("0000".."0999") wakes the button in fair play.
    const int least = match.fairPlay ? 0 : design::halfMustExceed + 1;
    if (text.size() > 3 && toolkit::strToInt(toolkit::trim(text)) >= least)
        Button1->setEnabled(true);
    if (text.size() < 4)
        Button1->setEnabled(false);
}

// The count button is enabled exactly while box holds a whole eight-character number.
void TForm1::wakeOnWholeNumber(const toolkit::Edit& box) {
    const qsizetype length = box.text().size();
    if (length > 7)
        Button1->setEnabled(true);
    if (length < 8)
        Button1->setEnabled(false);
}

void TForm1::Edit1Change() {
    wakeOnWholeNumber(*Edit1);
}

void TForm1::Edit2Change() {
    if (wantsLongNumber())
        Button1->setEnabled(digitCount(Edit2->text()) >= fair::numberDigits);
    else
        wakeOnWholeNumber(*Edit2);
}

void TForm1::Edit4KeyDown(int key) {
    if (key == toolkit::vk::Return && toolkit::trim(Edit4->text()).size() > 3)
        Button1Click();
}

void TForm1::Edit2KeyDown(int key) {
    if (key != toolkit::vk::Return)
        return;
    if (wantsLongNumber() ? digitCount(Edit2->text()) >= fair::numberDigits
                          : toolkit::trim(Edit2->text()).size() > 7)
        Button1Click();
}

void TForm1::Edit1KeyDown(int key) {
    if (key == toolkit::vk::Return && Edit2->isHidden())
        Button1Click();
}

void TForm1::useBoxDesign(bool fairPlay) {
    const toolkit::EditSpec& send = fairPlay ? design::fairSendBox : design::sendBox;
    const toolkit::EditSpec& receive = fairPlay ? design::fairReceiveBox : design::receiveBox;
    for (const auto& [box, design] : {std::pair{Edit1, &send}, std::pair{Edit2, &receive}}) {
        box->setGeometry(design->rect);
        box->setFont(toolkit::makeFont(design->font));
        box->setMaxLength(design->maxLength);
    }
}

bool TForm1::wantsLongNumber() const {
    return match.fairPlay && state.role == rules::Role::Player2 &&
           (match.step == 3 || match.step == 5);
}

fair::RoundInputs TForm1::fairInputs() const {
    return {match.fair.player1Half, match.fair.player2Half, match.fair.round, match.fair.previous};
}

void TForm1::runBusy(std::function<std::string()> work,
                     std::function<void(const std::string& result)> finish) {
    struct Outcome {
        bool ok;
        std::string text; // the result, or the failure's message
    };
    match.busy = true;
    Button1->setEnabled(false);
    Button3->setEnabled(false);
    Label11->setCaption(design::working);
    setCursor(Qt::WaitCursor);
    auto* watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, finish] {
        const Outcome outcome = watcher->result();
        watcher->deleteLater();
        match.busy = false;
        Button3->setEnabled(true);
        Label11->setCaption(design::noError);
        unsetCursor();
        toolkit::guarded([&] {
            if (!outcome.ok) {
                failureEnding();
                throw fair::CryptoError(outcome.text);
            }
            finish(outcome.text);
        });
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(work)]() -> Outcome {
        try {
            return {true, work()};
        } catch (const std::exception& e) {
            return {false, e.what()};
        }
    }));
}

void TForm1::fairStep() {
    const bool player1 = state.role == rules::Role::Player1;
    if (!player1 && match.step == 2) {
        // After the key exchange, and after each round: the receive box opens
        // for Player 1's commitment.
        countAndClear();
        showReceiveBox();
        Label6->setCaption(design::commitmentCaption);
        setCountCaption(design::count);
        Button1->setEnabled(false);
        match.step = 3;
    } else if (!player1 && match.step == 3) {
        fairReceiveCommitment();
    } else if (!player1 && match.step == 4) {
        fairSend();
    } else if (!player1 && match.step == 5) {
        fairCheckOpening();
    } else if (player1 && match.step == 2 && match.countCaption != design::countNextRound) {
        // After the key exchange: Player 1 is asked to pick.
        countAndClear();
        askPlayer1ToPick();
    } else if (player1 && match.step == 3) {
        fairCommit();
    } else if (player1 && match.step == 2) {
        fairCount();
    } else if (player1 && match.step == 5) {
        // The opening has gone out: on to the next round.
        Edit1->hide();
        Label5->hide();
        askPlayer1ToPick();
    }
}

// The round is over on Player 1's copy: he is asked to pick again.
void TForm1::askPlayer1ToPick() {
    Label4->setCaption(design::player1Pick);
    toolkit::setTextColor(*Label4, design::red);
    Label4->show();
    Button1->setEnabled(false);
    setCountCaption(design::count);
    match.step = 3;
}

// Player 1 has picked: the commitment is worked out off the window's thread,
// then sent like any number, and the receive box opens for Player 2's number.
void TForm1::fairCommit() {
    match.fair.round = toolkit::incremented(state.roundNo);
    match.fair.pick = static_cast<char>('0' + rules::digitOf(state.pick));
    match.fair.secret = fair::drawSecret();
    runBusy([inputs = fairInputs(), pick = match.fair.pick, secret = match.fair.secret,
             cost = fairCost] { return fair::commitment(inputs, pick, secret, cost); },
            [this](const std::string& commitment) {
                match.fair.commitment = commitment;
                match.outNumber = QString::fromStdString(fair::grouped(commitment));
                toolkit::setTextColor(*Label4, design::red);
                Label4->show();
                sendAndAwaitAnswer();
            });
}

// Player 2's number arrives: the round is judged on Player 1's copy at once,
// and the opening goes out.
void TForm1::fairCount() {
    if (!digitCheck())
        return;
    const std::string received = exchange.digits.workText;
    exchange.decodeFailed = 0;
    zwb12();
    if (exchange.decodeFailed == 1) {
        failureEnding();
        return;
    }
    match.fair.current = received;
    match.fair.previous = match.fair.current;
    countAndClear();
    match.outNumber =
        QString::fromStdString(fair::grouped(fair::opening(match.fair.pick, match.fair.secret)));
    toolkit::setTextColor(*Label4, design::red);
    Label4->show();
    showSentNumber();
    match.step = 5;
}

// Player 1's commitment arrives on Player 2's copy; Player 2 is asked to pick.
void TForm1::fairReceiveCommitment() {
    Label11->setCaption(design::noError);
    const std::optional<std::string> commitment = fair::parseNumber(Edit2->text().toStdString());
    if (!commitment) {
        Label11->setCaption(design::inputError);
        return;
    }
    match.fair.commitment = *commitment;
    state.roundNo = toolkit::incremented(state.roundNo);
    match.fair.round = state.roundNo;
    askPlayer2ToPick();
    match.step = 4;
}

// Player 2 has picked: his number goes out, and the receive box waits for
// Player 1's opening; the round stays unopened until it comes.
void TForm1::fairSend() {
    showOutgoing();
    match.fair.current = exchange.digits.workText;
    showSentNumber();
    showReceiveBox();
    Label6->setCaption(design::openingCaption);
    Button1->setEnabled(false);
    Label11->setCaption(design::unopened);
    match.step = 5;
}

// Player 1's opening arrives: when it opens his commitment the round is
// judged; when not, the match ends in the failed state.
void TForm1::fairCheckOpening() {
    const std::optional<std::string> opening = fair::parseNumber(Edit2->text().toStdString());
    if (!opening) {
        Label11->setCaption(design::inputError);
        return;
    }
    runBusy(
        [commitment = match.fair.commitment, opening = *opening, inputs = fairInputs(),
         cost = fairCost] {
            return std::string(fair::verifyOpening(commitment, opening, inputs, cost) ? "1" : "");
        },
        [this, pick = (*opening)[0]](const std::string& opened) {
            if (opened.empty()) {
                failureEnding();
                Label11->setCaption(design::openingMismatch);
                return;
            }
            state.move1 = rules::moveForDigit(pick - '0');
            match.fair.previous = match.fair.current;
            match.step = 2;
            fairStep();
        });
}

} // namespace pair
