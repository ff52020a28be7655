#include "mainwindow.h"

#include "design.h"
#include "guard.h"
#include "helpwindow.h"
#include "keys.h"
#include "qtconv.h"

namespace pair {
namespace {

QRadioButton* makeRadio(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setGeometry(geometry);
    radio->setFont(toolkit::sansFont(16, true));
    // During a match the choice is locked, but the player still reads which
    // side this copy plays.
    QPalette palette = radio->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x50, 0x50, 0x50));
    radio->setPalette(palette);
    return radio;
}

// Boxes that the program disables still show their number plainly.
void keepReadableWhenDisabled(QWidget& widget, const QColor& base) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Active, QPalette::Base, base);
    palette.setColor(QPalette::Inactive, QPalette::Base, base);
    widget.setPalette(palette);
}

std::string toStd(const QString& text) {
    return text.toStdString();
}

} // namespace

TForm1::TForm1() {
    using toolkit::Label;
    using toolkit::sansFont;
    setDesign(design::caption, design::outer, design::windowColor,
              sansFont(design::windowFontHeight));

    RadioButton1 = makeRadio(this, QStringLiteral(" Игрок 1"), QRect(94, 19, 105, 25));
    RadioButton2 = makeRadio(this, QStringLiteral(" Игрок 2"), QRect(208, 19, 105, 25));
    RadioButton1->setChecked(true);
    Label1 = new Label(this, 36, 18, sansFont(19, true), QStringLiteral("Вы:"));
    Label2 = new Label(this, 24, 433, sansFont(16, true), QStringLiteral("Игрок1 :"));
    Label3 = new Label(this, 24, 466, sansFont(16, true), QStringLiteral("Игрок2 :"));
    Label4 = new Label(this, 25, 248, sansFont(17, true));
    // Drawn a little tighter so that the clipboard note stays clear of the half box.
    QFont noteFont = sansFont(13);
    noteFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.75);
    Label5 = new Label(this, 20, 275, noteFont);
    Label6 = new Label(this, 12, 306, sansFont(17, true));
    Label7 = new Label(this, 23, 345, sansFont(16, true));
    toolkit::setTextColor(*Label7, design::green);
    Label11 = new Label(this, 22, 401, sansFont(13, true));
    toolkit::setTextColor(*Label11, design::navy);
    Label12 = new Label(this, 323, 19, sansFont(19, true), QStringLiteral("0"));
    toolkit::setTextColor(*Label12, design::navy);
    Label13 = new Label(this, 8, 495, sansFont(12), design::credit);
    Label14 = new Label(this, 20, 246, sansFont(16, true), QStringLiteral(" "));
    toolkit::setTextColor(*Label14, design::green);

    const QFont buttonFont = sansFont(16);
    Button1 = toolkit::makeButton(this, QStringLiteral("подсчет"), QRect(101, 59, 166, 33),
                                  buttonFont, [this] { Button1Click(); });
    Button2 = toolkit::makeButton(this, QStringLiteral("помощь"), QRect(280, 59, 82, 33),
                                  buttonFont, [this] { Button2Click(); });
    Button3 = toolkit::makeButton(this, QStringLiteral("новая"), QRect(8, 59, 82, 33), buttonFont,
                                  [this] { Button3Click(); });

    Edit1 = new toolkit::Edit(this, QRect(192, 248, 121, 24), toolkit::monoFont(16, true), 8);
    Edit1->hide();
    keepReadableWhenDisabled(*Edit1, Qt::white);
    Edit2 = new toolkit::Edit(this, QRect(201, 305, 120, 24), toolkit::monoFont(16, true), 8);
    Edit2->hide();
    Edit3 = new toolkit::Edit(this, QRect(262, 272, 69, 32), sansFont(19), 4);
    keepReadableWhenDisabled(*Edit3, Qt::white);
    Edit3->setEnabled(false);
    Edit4 = new toolkit::Edit(this, QRect(262, 339, 69, 32), sansFont(19), 4);

    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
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

void TForm1::FormCreate() {
    state.pick = QStringLiteral("0");
    state.role = QStringLiteral("0");
    exchange.noiseDigit = 0;
    exchange.moveDigit = "0";
    exchange.digits.convText = "0";
    exchange.decodeFailed = 0;
    pictures.loadAll();
    Edit1->hide();
    Edit3->hide();
    Edit4->hide();
    Button1->setEnabled(false);
    Button3->setText(design::newMatch);
    state.verdict = QStringLiteral("0");
    random.randomize();
    step = 1;
}

void TForm1::FormPaint() {
    if (const toolkit::Picture* board = pictures.get(shared::Pictures::Board))
        canvas().draw(geometry.picturePos().x(), geometry.picturePos().y(), *board);
    procik4();
    procik9();
    shared::BoardGeometry::drawVerdict(canvas(), pictures, state.verdict, design::verdictPlace);
}

void TForm1::procik4() {
    geometry.drawGrid(canvas());
}

void TForm1::procik9() {
    geometry.drawDigits(canvas(), state.pick);
}

void TForm1::procik2() {
    shared::judgeRound(state);
    const QString gap(8, QLatin1Char(' '));
    Label2->setCaption(design::player1Score + toolkit::intToQString(state.wins1) + gap +
                       state.moveName1 + QLatin1Char(' '));
    Label3->setCaption(design::player2Score + toolkit::intToQString(state.wins2) + gap +
                       state.moveName2 + QLatin1Char(' '));
    Label12->setCaption(toolkit::intToQString(state.roundNo));
    shared::BoardGeometry::drawVerdict(canvas(), pictures, state.verdict, design::verdictPlace);
}

void TForm1::procik3() {
    if (state.role == QLatin1String("5"))
        state.move1 = toolkit::strToInt(state.pick);
    else
        state.move2 = toolkit::strToInt(state.pick);
    exchange.moveDigit = toStd(state.pick);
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
    const bool player1 = state.role == QLatin1String("5");
    Edit4->setText(QString());
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    Label5->setCaption(design::halfOnClipboard);
    Label5->show();
    exchange.zwb13();
    const QString half = toolkit::intToQString(exchange.ownHalf);
    Edit3->setText(half);
    toolkit::setClipboardText(half);
    Label14->setCaption(player1 ? design::sendHalfTo2 : design::sendHalfTo1);
    Label14->show();
    Edit3->show();
    Label7->setCaption(player1 ? design::takeHalfFrom2 : design::takeHalfFrom1);
    Label7->show();
    Edit4->show();
    Button1->setEnabled(false);
    Button1->setText(design::count);
    Button3->setText(design::endMatch);
}

void TForm1::zwb11() {
    exchange.zwb11(toStd(state.role));
}

void TForm1::zwb12() {
    DecodeResult result;
    try {
        result = exchange.zwb12(toStd(state.role), state.roundNo, state.move1, state.move2);
    } catch (const toolkit::ConversionError&) {
        // The digit check lets through only digits, which the decoder reads;
        // should a number still fail to convert, it is one that does not
        // decode, and the match must not be left without a way on.
        exchange.decodeFailed = 1;
        result = DecodeResult::NotDecodable;
    }
    if (result != DecodeResult::Ok)
        Label11->setCaption(QString::fromStdString(decodeMessage(result)));
}

bool TForm1::pickGateClosed() const {
    return RadioButton1->isEnabled() || Edit1->isVisibleTo(this) || Edit2->isVisibleTo(this) ||
           Edit3->isVisibleTo(this) || Edit4->isVisibleTo(this);
}

void TForm1::FormKeyDown(int key) {
    if (key == toolkit::vk::Escape) {
        toolkit::terminateProgram();
        return;
    }
    if (pickGateClosed())
        return;
    if (const int cell = shared::BoardGeometry::cellForKey(key))
        pickCell(cell);
}

void TForm1::FormMouseDown(int x, int y) {
    if (pickGateClosed())
        return;
    if (const int cell = geometry.cellAt(x, y))
        pickCell(cell);
}

void TForm1::pickCell(int cell) {
    state.pick = QString::number(cell);
    procik9();
    procik3();
    Button1Click();
}

void TForm1::Button2Click() {
    if (Form2)
        Form2->showModal();
}

void TForm1::Button3Click() {
    const QString caption = Button3->text();
    if (caption == design::endMatch) {
        step = 1;
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
        Button3->setText(design::newMatch);
        Button1->setEnabled(false);
        state.verdict = QStringLiteral("0");
        state.pick = QStringLiteral("8");
        procik9();
        Label14->hide();
        state.role = QStringLiteral("0");
    } else if (caption == design::newMatch) {
        procik8();
        random.randomize();
        state.role = RadioButton1->isChecked() ? QStringLiteral("5") : QStringLiteral("6");
        state.wins1 = 0;
        state.wins2 = 0;
        state.moveName1.clear();
        state.moveName2.clear();
        step = 1;
        Button3->setText(design::endMatch);
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        Button1->setEnabled(false);
        exchange.decodeFailed = 0;
        Label4->hide();
        state.move1 = 0;
        state.move2 = 0;
        zwb08();
    }
}

void TForm1::countAndClear() {
    procik2();
    for (QWidget* widget :
         {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
          static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Label4),
          static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label7),
          static_cast<QWidget*>(Label14)})
        widget->hide();
}

void TForm1::showOutgoing() {
    zwb11();
    outNumber = QString::fromStdString(exchange.digits.workText);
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
    Button1->setText(design::countNextRound);
    Edit1->show();
    Edit1->setEnabled(false);
    Edit1->setText(outNumber);
    toolkit::setClipboardText(outNumber);
    Label5->setCaption(design::onClipboard);
    Label5->show();
}

// Refuses a received text with anything but decimal digits in it, and an
// empty one, leaving the receive box open for a correction.
bool TForm1::digitCheck() {
    Label11->setCaption(design::noError);
    const QString received = toolkit::trim(Edit2->text());
    exchange.digits.workText = toStd(received);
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
    step = 6;
    Button1->setEnabled(false);
    state.verdict = QStringLiteral("0");
    Button1->setText(design::count);
    exchange.decodeFailed = 0;
}

void TForm1::Button1Click() {
    if (Button3->text() != design::endMatch)
        return;
    const bool player1 = state.role == QLatin1String("5");
    const bool player2 = state.role == QLatin1String("6");

    if (step == 1) {
        // Key exchange. The half is read first: an unreadable one leaves the
        // exchange open for another try instead of a match without a key.
        const int half = toolkit::strToInt(toolkit::trim(Edit4->text()));
        state.roundNo = 0;
        step = 2;
        exchange.peerHalf = half;
        exchange.zwb14(toStd(state.role));
    }

    if (player2 && step == 2) {
        // Player 2 count: the round is judged, the receive box opens.
        countAndClear();
        showReceiveBox();
        Button1->setText(design::count);
        Button1->setEnabled(false);
        step = 3;
    } else if (player2 && step == 3) {
        // Player 2 receive: Player 1's move is decoded and kept hidden.
        if (!digitCheck())
            return;
        Edit2->hide();
        Label6->hide();
        Label7->hide();
        Label4->setCaption(design::player2Pick);
        toolkit::setTextColor(*Label4, design::red);
        Label4->show();
        Button1->setEnabled(false);
        zwb12();
        if (exchange.decodeFailed == 1)
            failureEnding();
        else
            step = 4;
    } else if (player2 && step == 4) {
        // Player 2 send.
        showOutgoing();
        showSentNumber();
        // The count button wakes in every round, also when the new number is
        // the same text as the last one and the send box does not change.
        Edit1Change();
        step = 2;
    } else if (player1 && step == 2) {
        // Player 1 count: after the first round, Player 2's number is decoded first.
        if (Button1->text() == design::countNextRound) {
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
        Label4->setCaption(design::player1Pick);
        toolkit::setTextColor(*Label4, design::red);
        Label4->show();
        Button1->setEnabled(false);
        Button1->setText(design::count);
        step = 3;
    } else if (player1 && step == 3) {
        // Player 1 send: the number goes out and the receive box opens.
        showOutgoing();
        showSentNumber();
        showReceiveBox();
        Button1->setEnabled(false);
        Label14->hide();
        step = 2;
    }
}

void TForm1::Edit4Change() {
    const QString text = Edit4->text();
    if (text.size() > 3 && toolkit::strToInt(toolkit::trim(text)) > design::smallestHalf)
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
    wakeOnWholeNumber(*Edit2);
}

void TForm1::Edit4KeyDown(int key) {
    if (key == toolkit::vk::Return && toolkit::trim(Edit4->text()).size() > 3)
        Button1Click();
}

void TForm1::Edit2KeyDown(int key) {
    if (key == toolkit::vk::Return && toolkit::trim(Edit2->text()).size() > 7)
        Button1Click();
}

void TForm1::Edit1KeyDown(int key) {
    if (key == toolkit::vk::Return && Edit2->isHidden())
        Button1Click();
}

} // namespace pair
