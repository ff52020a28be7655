// SPDX-License-Identifier: MIT
#include "pairwindow.h"

#include "board.h"
#include "design.h"
#include "guard.h"
#include "keycodes.h"
#include "qtconv.h"

#include <QSignalBlocker>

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

// Boxes that the program disables still show their number plainly.
void keepReadableWhenDisabled(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, design::readableBoxText);
    palette.setColor(QPalette::Disabled, QPalette::Base, design::readableBoxBase);
    palette.setColor(QPalette::Active, QPalette::Base, design::readableBoxBase);
    palette.setColor(QPalette::Inactive, QPalette::Base, design::readableBoxBase);
    widget.setPalette(palette);
}

void showLabel(toolkit::Label& label, const Shown& shown) {
    const QString text = toolkit::toQString(shown.text);
    if (label.caption() != text)
        label.setCaption(text);
    label.setVisible(shown.shown);
}

void showCaption(toolkit::Label& label, const std::string& text) {
    label.setCaption(toolkit::toQString(text));
}

// A box's text, visibility and whether it takes typing.
void showBox(toolkit::Edit& box, const Shown& shown, bool enabled) {
    box.setText(toolkit::toQString(shown.text));
    box.setVisible(shown.shown);
    box.setEnabled(enabled);
}

// A box's place and font, when they change.
void useBoxDesign(toolkit::Edit& box, const toolkit::EditSpec& design) {
    if (box.geometry() == design.rect)
        return;
    box.setGeometry(design.rect);
    box.setFont(toolkit::makeFont(design.font));
}

// A choice as the match has it; the window's own setting is no choice of
// the player's.
void showChecked(QAbstractButton& button, bool checked) {
    const QSignalBlocker quiet(button);
    button.setChecked(checked);
}

} // namespace

PairWindow::PairWindow(const QString& dataFolder, const QString& stateFolder,
                       const fair::HashCost& hashCost)
    : GameWindow(design::form, dataFolder) {
    match.hashCost = hashCost;
    using toolkit::Label;
    player1Button = makeChoice<QRadioButton>(this, design::player1Radio);
    player2Button = makeChoice<QRadioButton>(this, design::player2Radio);
    player1Button->setChecked(true);
    fairPlayBox = makeChoice<QCheckBox>(this, design::fairCheck);
    youLabel = new Label(this, design::youLabel);
    player1ScoreLabel = new Label(this, design::player1ScoreLabel);
    player2ScoreLabel = new Label(this, design::player2ScoreLabel);
    promptLabel = new Label(this, design::promptLabel);
    clipboardNoteLabel = new Label(this, design::clipboardNoteLabel);
    receiveLabel = new Label(this, design::receiveLabel);
    takeHalfLabel = new Label(this, design::takeHalfLabel);
    errorLine = new Label(this, design::errorLabel);
    roundLabel = new Label(this, design::roundLabel);
    creditLabel = new Label(this, design::creditLabel);
    sendHalfLabel = new Label(this, design::sendHalfLabel);

    countButton = toolkit::makeButton(this, design::countButton,
                                      [this] { act([this] { match.pressCount(); }); });
    makeHelpButton(design::helpButton);
    matchButton = toolkit::makeButton(this, design::matchButton,
                                      [this] { act([this] { match.pressMatchButton(); }); });

    sendBox = new toolkit::Edit(this, design::sendBox);
    sendBox->hide();
    keepReadableWhenDisabled(*sendBox);
    receiveBox = new toolkit::Edit(this, design::receiveBox);
    receiveBox->hide();
    ownHalfBox = new toolkit::Edit(this, design::ownHalfBox);
    keepReadableWhenDisabled(*ownHalfBox);
    peerHalfBox = new toolkit::Edit(this, design::peerHalfBox);

    setTabOrder(matchButton, countButton);
    setTabOrder(countButton, helpButton);
    setTabOrder(helpButton, player1Button);
    setTabOrder(player1Button, player2Button);
    setTabOrder(player2Button, fairPlayBox);
    matchButton->setFocus();

    const auto choose = [this](const std::function<void()>& call) {
        toolkit::guarded([&] { act(call); });
    };
    connect(player1Button, &QRadioButton::toggled, this, [this, choose](bool on) {
        if (on)
            choose([this] { match.chooseRole(rules::Role::Player1); });
    });
    connect(player2Button, &QRadioButton::toggled, this, [this, choose](bool on) {
        if (on)
            choose([this] { match.chooseRole(rules::Role::Player2); });
    });
    connect(fairPlayBox, &QCheckBox::toggled, this, [this, choose](bool on) {
        choose([this, on] { match.choosePlay(on ? Play::Fair : Play::Classic); });
    });
    // What the player types reaches the match; what the window shows in a
    // box never comes back (toolkit::Edit).
    peerHalfBox->onChange = [this] {
        act([this] { match.typePeerHalf(toolkit::fromQString(peerHalfBox->text())); });
    };
    receiveBox->onChange = [this] {
        act([this] { match.typeReceived(toolkit::fromQString(receiveBox->text())); });
    };
    const auto onEnter = [this](void (Match::*enter)()) {
        return [this, enter](int key) {
            if (key == toolkit::vk::Return)
                act([this, enter] { (match.*enter)(); });
        };
    };
    sendBox->onKeyDown = onEnter(&Match::enterInSendBox);
    receiveBox->onKeyDown = onEnter(&Match::enterInReceiveBox);
    ownHalfBox->onKeyDown = onEnter(&Match::enterInHalfBox);
    peerHalfBox->onKeyDown = onEnter(&Match::enterInHalfBox);
    runner_.onFinished = [this](const HashResult& result) {
        toolkit::guarded([&] { act([&] { match.finishHash(result); }); });
    };
    enableKeyPreview();

    toolkit::guarded([this] {
        loadPictures();
        startedUp_ = true;
        showMatch();
    });
    if (startedUp_ && !stateFolder.isEmpty())
        resumeFrom(stateFolder);
}

PairWindow::~PairWindow() = default;

// A match kept from an earlier run goes on where it stood.
void PairWindow::resumeFrom(const QString& stateFolder) {
    store_ = std::make_unique<MatchStore>(stateFolder);
    MatchStore::Opened opened = store_->open();
    if (!opened.messages.isEmpty())
        reportLater(store_->startupReport(opened.messages));
    if (opened.match)
        act([&] { match.resume(*opened.match, text::resumed); });
}

void PairWindow::act(const std::function<void()>& call) {
    if (!startedUp_)
        return;
    try {
        call();
    } catch (...) {
        afterAction();
        throw;
    }
    afterAction();
}

void PairWindow::afterAction() {
    showMatch();
    keepMatch();
}

// The match is kept after every action that changed it: a change of step
// durably, a change of what the boxes hold alone without waiting for the
// disk; and after any action while a save is behind.
void PairWindow::keepMatch() {
    const Change change = match.takeChange();
    if (!store_ || (change == Change::None && !store_->behind()))
        return;
    const QString failure = store_->save(match.state(), match.over(), change == Change::Step);
    if (!failure.isEmpty())
        reportLater(failure);
}

void PairWindow::paintWindow() {
    drawBoard();
    shared::drawDigits(canvas(), geometry, drawnPick_);
    drawVerdict(match.screen().verdict, design::verdictPlace);
}

void PairWindow::keyPressed(int key) {
    if (key == toolkit::vk::Escape) {
        toolkit::terminateProgram();
        return;
    }
    if (const int cell = rules::BoardGeometry::cellForKey(key))
        pickCell(cell);
}

void PairWindow::mousePressed(int x, int y) {
    if (const int cell = geometry.cellAt(x, y))
        pickCell(cell);
}

void PairWindow::pickCell(int cell) {
    act([this, cell] { match.pick(rules::moveForDigit(cell)); });
}

void PairWindow::showMatch() {
    const Screen& screen = match.screen();
    showScreen(screen);
    if (const std::optional<std::string> text = match.takeClipboardText())
        toolkit::setClipboardText(toolkit::toQString(*text));
    if (std::optional<HashJob> job = match.takeHashJob())
        runner_.run(std::move(*job));
    // The board shows the pick at once; the verdict picture changes when a
    // round is judged, and otherwise at the next repaint.
    if (screen.boardPick != drawnPick_) {
        drawnPick_ = screen.boardPick;
        shared::drawDigits(canvas(), geometry, drawnPick_);
    }
    if (screen.verdictStamp != drawnVerdictStamp_) {
        drawnVerdictStamp_ = screen.verdictStamp;
        drawVerdict(screen.verdict, design::verdictPlace);
    }
}

void PairWindow::showScreen(const Screen& screen) {
    matchButton->setText(toolkit::toQString(screen.matchCaption));
    matchButton->setEnabled(screen.matchEnabled);
    countButton->setText(toolkit::toQString(screen.countCaption));
    countButton->setEnabled(screen.countEnabled);
    helpButton->setEnabled(!screen.busy);
    showChecked(*player1Button, screen.chosenRole == rules::Role::Player1);
    showChecked(*player2Button, screen.chosenRole == rules::Role::Player2);
    showChecked(*fairPlayBox, screen.chosenPlay == Play::Fair);
    for (QWidget* choice :
         {static_cast<QWidget*>(player1Button), static_cast<QWidget*>(player2Button),
          static_cast<QWidget*>(fairPlayBox)})
        choice->setEnabled(screen.choicesEnabled);

    showLabel(*promptLabel, screen.prompt);
    showLabel(*clipboardNoteLabel, screen.clipboardNote);
    showLabel(*receiveLabel, screen.receiveCaption);
    showLabel(*takeHalfLabel, screen.takeHalf);
    showLabel(*sendHalfLabel, screen.sendHalf);
    showCaption(*errorLine, screen.errorLine);
    showCaption(*player1ScoreLabel, screen.player1Score);
    showCaption(*player2ScoreLabel, screen.player2Score);
    showCaption(*roundLabel, screen.round);

    useBoxDesign(*sendBox, screen.wideSendBox ? design::fairSendBox : design::sendBox);
    useBoxDesign(*receiveBox, screen.wideReceiveBox ? design::fairReceiveBox : design::receiveBox);
    showBox(*sendBox, screen.sendBox, false);
    showBox(*receiveBox, screen.receiveBox, !screen.busy);
    showBox(*ownHalfBox, screen.ownHalfBox, false);
    showBox(*peerHalfBox, screen.peerHalfBox, !screen.busy);
    if (screen.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

} // namespace pair
