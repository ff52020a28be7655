// SPDX-License-Identifier: MIT
#include "pairwindow.h"

#include "windowtexts.h"

#include "board.h"
#include "coreerrors.h"
#include "design.h"
#include "guard.h"
#include "keycodes.h"
#include "qtconv.h"
#include "savedmatch.h"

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
void showContents(toolkit::Edit& box, const Shown& shown, bool enabled) {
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
                       const fair::HashCost& hashCost, texts::Language language)
    : GameWindow(design::form, shared::pairWindowContext, dataFolder, language), session(language),
      match(session.match()) {
    match.hashCost = hashCost;
    using toolkit::Label;
    // The window's own captions in its context; those the match shows later
    // in the match's own (pair::text).
    const auto own = [&language](auto control) {
        return shared::inLanguage(language, shared::pairWindowContext, control);
    };
    const auto ofMatch = [&language](auto control) {
        return shared::inLanguage(language, text::context, control);
    };
    player1Button = makeChoice<QRadioButton>(this, own(design::player1Radio));
    player2Button = makeChoice<QRadioButton>(this, own(design::player2Radio));
    player1Button->setChecked(true);
    fairPlayBox = makeChoice<QCheckBox>(this, own(design::fairCheck));
    youLabel = new Label(this, own(design::youLabel));
    player1ScoreLabel = new Label(this, ofMatch(design::player1ScoreLabel));
    player2ScoreLabel = new Label(this, ofMatch(design::player2ScoreLabel));
    promptLabel = new Label(this, design::promptLabel);
    clipboardNoteLabel = new Label(this, design::clipboardNoteLabel);
    receiveLabel = new Label(this, design::receiveLabel);
    takeHalfLabel = new Label(this, design::takeHalfLabel);
    errorLine = new Label(this, design::errorLabel);
    roundLabel = new Label(this, design::roundLabel);
    creditLabel = new Label(this, own(design::creditLabel));
    sendHalfLabel = new Label(this, design::sendHalfLabel);

    countButton =
        toolkit::makeButton(this, own(design::countButton), [this] { act(act::PressCount{}); });
    makeHelpButton(design::helpButton);
    matchButton =
        toolkit::makeButton(this, own(design::matchButton), [this] { act(act::PressMatch{}); });

    setTabOrder(matchButton, countButton);
    setTabOrder(countButton, helpButton);
    setTabOrder(helpButton, player1Button);
    setTabOrder(player1Button, player2Button);
    setTabOrder(player2Button, fairPlayBox);
    matchButton->setFocus();

    const auto choose = [this](const Action& action) { toolkit::guarded([&] { act(action); }); };
    connect(player1Button, &QRadioButton::toggled, this, [choose](bool on) {
        if (on)
            choose(act::ChooseRole{rules::Role::Player1});
    });
    connect(player2Button, &QRadioButton::toggled, this, [choose](bool on) {
        if (on)
            choose(act::ChooseRole{rules::Role::Player2});
    });
    connect(fairPlayBox, &QCheckBox::toggled, this,
            [choose](bool on) { choose(act::ChoosePlay{on ? Play::Fair : Play::Classic}); });
    runner_.onFinished = [this](const HashResult& result) {
        toolkit::guarded([&] { act(act::HashDone{result}); });
    };
    enableKeyPreview();

    toolkit::guarded([this] {
        loadPictures();
        startedUp_ = true;
        carryOut(session.act(act::Show{}));
    });
    if (!startedUp_) {
        // The window shows the half boxes as they are made, and takes no action.
        ownHalfBox();
        peerHalfBox();
    }
    if (startedUp_ && !stateFolder.isEmpty())
        resumeFrom(stateFolder);
}

PairWindow::~PairWindow() = default;

toolkit::Edit* PairWindow::box(Box which) {
    toolkit::Edit*& made = boxes_[static_cast<std::size_t>(which)];
    if (!made) {
        made = makeBox(which);
        if (startedUp_)
            showBox(which, *made, match.screen());
    }
    return made;
}

// A box at its classic place, with its handlers, in its place in the tab
// order: after the boxes before it, the first after the choices.
toolkit::Edit* PairWindow::makeBox(Box which) {
    const auto onEnter = [this](Box in) {
        return [this, in](int key) {
            if (key == toolkit::vk::Return)
                act(act::Enter{in});
        };
    };
    const auto onChange = [this](Box in, toolkit::Edit* box) {
        return [this, in, box] { act(act::Type{in, toolkit::fromQString(box->text())}); };
    };
    toolkit::Edit* box = nullptr;
    // What the player types reaches the session; what the window shows in a
    // box never comes back (toolkit::Edit).
    switch (which) {
    case Box::Send:
        box = new toolkit::Edit(this, design::sendBox);
        box->hide();
        keepReadableWhenDisabled(*box);
        break;
    case Box::Receive:
        box = new toolkit::Edit(this, design::receiveBox);
        box->hide();
        box->onChange = onChange(which, box);
        break;
    case Box::OwnHalf:
        box = new toolkit::Edit(this, design::ownHalfBox);
        keepReadableWhenDisabled(*box);
        break;
    case Box::PeerHalf:
        box = new toolkit::Edit(this, design::peerHalfBox);
        box->onChange = onChange(which, box);
        break;
    }
    box->onKeyDown = onEnter(which);
    QWidget* before = fairPlayBox;
    for (int i = 0; i < static_cast<int>(which); ++i)
        if (boxes_[static_cast<std::size_t>(i)])
            before = boxes_[static_cast<std::size_t>(i)];
    setTabOrder(before, box);
    previewKeysOf(*box);
    return box;
}

// A match kept from an earlier run goes on where it stood.
void PairWindow::resumeFrom(const QString& stateFolder) {
    store_ = std::make_unique<MatchStore>(stateFolder, language());
    MatchStore::Opened opened = store_->open();
    if (!opened.messages.isEmpty())
        reportLater(store_->startupReport(opened.messages));
    // The store has read the file; the session decides how the match goes on.
    if (opened.match)
        act(act::Resume{matchToJson(*opened.match), {}});
}

void PairWindow::act(const Action& action) {
    if (!startedUp_)
        return;
    const Effects effects = session.act(action);
    carryOut(effects);
    if (effects.error)
        throw core::Error(*effects.error);
}

void PairWindow::carryOut(const Effects& effects) {
    const Screen& screen = effects.screen;
    showScreen(screen);
    if (effects.clipboard)
        toolkit::setClipboardText(toolkit::toQString(*effects.clipboard));
    if (effects.hashJob)
        runner_.run(*effects.hashJob);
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
    keep(effects);
    if (!effects.notice.empty())
        reportLater(toolkit::toQString(effects.notice));
}

// The store keeps or drops the match as the session says, and its answer
// goes back to the session, which tells the player when it cannot keep it.
// A refused match is never among the effects here: the store reads the files
// and sets aside those it cannot use itself.
void PairWindow::keep(const Effects& effects) {
    if (!store_)
        return;
    switch (effects.keep) {
    case Keep::Nothing:
    case Keep::SetAside:
        return;
    case Keep::Cheaply:
    case Keep::Durably:
    case Keep::Drop:
        break;
    }
    const QString failure =
        store_->save(match.state(), effects.keep == Keep::Drop, effects.keep == Keep::Durably);
    const Effects answered = session.act(act::StorageAnswer{
        store_->behind() ? Storage::Failed : Storage::Kept, toolkit::fromQString(failure)});
    if (!answered.notice.empty())
        reportLater(toolkit::toQString(answered.notice));
}

void PairWindow::paintWindow() {
    drawBoard();
    shared::drawDigitsOnNewBoard(canvas(), geometry, drawnPick_);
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
    act(act::Pick{rules::moveForDigit(cell)});
}

const Shown& PairWindow::shownBox(const Screen& screen, Box which) {
    switch (which) {
    case Box::Send:
        return screen.sendBox;
    case Box::Receive:
        return screen.receiveBox;
    case Box::OwnHalf:
        return screen.ownHalfBox;
    case Box::PeerHalf:
        break;
    }
    return screen.peerHalfBox;
}

// What the screen says of a box: its text and whether it is shown, whether
// it takes typing, and its design.
void PairWindow::showBox(Box which, toolkit::Edit& box, const Screen& screen) {
    switch (which) {
    case Box::Send:
        useBoxDesign(box, screen.wideSendBox ? design::fairSendBox : design::sendBox);
        break;
    case Box::Receive:
        useBoxDesign(box, screen.wideReceiveBox ? design::fairReceiveBox : design::receiveBox);
        break;
    case Box::OwnHalf:
    case Box::PeerHalf:
        break;
    }
    const bool takesTyping = (which == Box::Receive || which == Box::PeerHalf) && !screen.busy;
    showContents(box, shownBox(screen, which), takesTyping);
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

    // A box not made yet is made when the screen shows it.
    for (int i = 0; i < boxCount; ++i) {
        const Box which = static_cast<Box>(i);
        toolkit::Edit*& made = boxes_[static_cast<std::size_t>(i)];
        if (!made && !shownBox(screen, which).shown)
            continue;
        if (!made)
            made = makeBox(which);
        showBox(which, *made, screen);
    }
    if (screen.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

} // namespace pair
