// SPDX-License-Identifier: MIT
#include "coreerrors.h"
#include "exchange.h"

#include <QtTest>

#include <array>
#include <cstdio>
#include <set>
#include <string>

using namespace pair;
using rules::Move;
using rules::Role;

namespace {

// A seed whose first draw gives the wanted noise digit.
std::uint64_t seedForNoise(int digit) {
    // Built once, on the first call, by trying seeds 1, 2, 3 and so on and keeping the lowest seed
    // found for each digit. The loop has no upper limit: it ends when all ten digits have turned
    // up.
    static const std::array<std::uint64_t, 10> seeds = [] {
        std::array<std::uint64_t, 10> found{};
        std::array<bool, 10> seen{};
        int missing = 10;
        for (std::uint64_t seed = 1; missing > 0; ++seed) {
            // A fresh generator for each seed, so that below(10) here is its first draw, the same
            // position encodeMove's noise draw has after Copy::send reseeds.
            core::Random probe;
            probe.seed(seed);
            const auto d = static_cast<std::size_t>(probe.below(10));
            if (!seen[d]) {
                seen[d] = true;
                found[d] = seed;
                --missing;
            }
        }
        return found;
    }();
    // The index is not checked, so digit must lie in 0 to 9.
    return seeds[static_cast<std::size_t>(digit)];
}

// Converts with the C library rather than the project's digit routines, so expected values do not
// depend on the code under test. 64 bits need at most 22 octal digits, which fit the buffer with
// their terminator.
std::string octalOf(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llo", static_cast<unsigned long long>(value));
    return text;
}

// The message number a sender with this key shows for a plain number.
std::string messageFor(int plain, int key) {
    // The octal digits are read again as a decimal number before the key is added, so the addition
    // carries in tens. Plain 8 is octal 10, and with key 5 it gives 15, not 13.
    return std::to_string(std::stoll(octalOf(plain)) + key);
}

// A value no reading ever stores, to see that a refused number leaves the
// caller's move alone.
const Move untouched = static_cast<Move>(-1);

// The picks encodeMove accepts. Move::None is left out because encoding it throws.
constexpr Move moves[] = {Move::Rock, Move::Scissors, Move::Paper};

// One copy of the game, as far as the exchange goes.
struct Copy {
    // Sets the combined key directly, so tests that use Copy need no halves and no call to
    // combineKey.
    explicit Copy(int key) { exchange.key = key; }

    std::string send(Role role, Move pick, int noise) {
        // Reseeding before each message fixes its noise digit, whatever this generator has drawn
        // before.
        random.seed(seedForNoise(noise));
        return exchange.encodeMove(role, pick);
    }

    // The role is the reader's own, not the sender's. The move lands in received, which still
    // holds untouched if the number is refused.
    DecodeResult receive(Role role, const std::string& number) {
        return exchange.decodeReceived(role, number, received);
    }

    // The noise digit of the last plain number built or opened.
    int noiseDigit() const { return exchange.lastPlainNumber.at(2) - '0'; }

    // Must stay declared before exchange, because members are initialised in declaration order and
    // exchange is constructed from it. The exchange draws from this same object, which is why
    // seeding it in send takes effect.
    core::Random random;
    Exchange exchange{random};
    Move received = untouched;
};

// Plain numbers run from 3,200,000 (octal 14152000) to 7,899,999 (octal 36105537). Even with the
// largest key, 9999, the message is at most 36115536, so it keeps eight digits and begins with 1,
// 2 or 3.
bool isMessageShape(const std::string& number) {
    return number.size() == 8 && number[0] >= '1' && number[0] <= '3' &&
           number.find_first_not_of("0123456789") == std::string::npos;
}

const char* nameOf(Role role) {
    return role == Role::Player1 ? "Player 1" : "Player 2";
}

} // namespace

// Registers the enums with Qt's meta-type system, so that numbersOnTheWire can carry them as data
// columns and read them back with QFETCH.
Q_DECLARE_METATYPE(rules::Role)
Q_DECLARE_METATYPE(rules::Move)

class TestCodec : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in order, and a slot whose name ends in _data supplies the rows for
    // its namesake. The class has no fields, so no state passes from one test to the next.
    void tablesHaveTheirShapes();
    void counterText_data();
    void counterText();
    void counterFieldsDoNotRepeat();
    void buildThenReceive_data();
    void buildThenReceive();
    void workedExample();
    void numbersOnTheWire_data();
    void numbersOnTheWire();
    void numbersOfAMatchStart();
    void ownNumberGivenBackFailsChecksum();
    void codeOutsideItsColumn_data();
    void codeOutsideItsColumn();
    void oddReceivedValues_data();
    void oddReceivedValues();
    void unreadableTextIsAConversionError_data();
    void unreadableTextIsAConversionError();
    void moveMustBeAMove();
    void everyMessageHasEightDigits();
    void otherKeyIsRejected();
};

void TestCodec::tablesHaveTheirShapes() {
    for (std::string_view permutation : counterPermutations) {
        // Ten distinct characters within a length of ten mean that none repeats. Two digits
        // sharing a replacement would let different counts give the same counter field.
        QCOMPARE(std::set<char>(permutation.begin(), permutation.end()).size(), std::size_t(10));
        QCOMPARE(permutation.size(), std::size_t(10));
    }
    // The class sizes add up to ten, one place for each noise digit.
    QCOMPARE(noiseClasses[0].size(), std::size_t(2));
    QCOMPARE(noiseClasses[1].size(), std::size_t(3));
    QCOMPARE(noiseClasses[2].size(), std::size_t(3));
    QCOMPARE(noiseClasses[3].size(), std::size_t(2));
    for (int digit = 0; digit <= 9; ++digit)
        QVERIFY(noiseClassOf(digit) >= 0);
    // A code's position in its column, plus one, is the digit of the move. A repeated character
    // would make two moves look alike to the reader.
    for (std::string_view column : moveColumns) {
        QCOMPARE(column.size(), std::size_t(3));
        QCOMPARE(std::set<char>(column.begin(), column.end()).size(), std::size_t(3));
    }
}

void TestCodec::counterText_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("field");
    // The count's first three digits ("0"-padded in front), each replaced
    // through its position's permutation: 7309518264, 4816093725, 2950741683.
    // Written out, so that a changed table, which would make this build
    // unable to play older ones, fails here.
    QTest::newRow("1 -> 001") << 1 << "749";
    QTest::newRow("9 -> 009") << 9 << "743";
    QTest::newRow("10 -> 010") << 10 << "782";
    QTest::newRow("99 -> 099") << 99 << "753";
    QTest::newRow("100") << 100 << "342";
    // The field may begin with 0: digits 2, 0, 0 pick 0 from the first table, 4 from the second
    // and 2 from the third. It therefore has to be handled as text.
    QTest::newRow("200") << 200 << "042";
    // Digits after the third are ignored, so counts 1000 to 1009 all share the field of 100.
    QTest::newRow("1000 -> 100") << 1000 << "342";
    // Digit 9 picks 4 from the first table, 8 picks 2 from the second and 7 picks 6 from the
    // third.
    QTest::newRow("98765 -> 987") << 98765 << "426";
}

void TestCodec::counterText() {
    QFETCH(int, count);
    QFETCH(QString, field);
    QCOMPARE(QString::fromStdString(counterField(count)), field);
    // A message built as the count-th one carries the field at the end of
    // its plain number.
    core::Random random;
    Exchange exchange(random);
    // encodeMove raises the count and uses the raised value in the message, so the start is one
    // lower.
    exchange.msgCount = count - 1;
    exchange.encodeMove(Role::Player1, Move::Rock);
    QCOMPARE(exchange.msgCount, count);
    QCOMPARE(QString::fromStdString(exchange.lastPlainNumber.substr(4)), field);
}

void TestCodec::counterFieldsDoNotRepeat() {
    core::Random random;
    Exchange exchange(random);
    std::set<std::string> fields;
    // One exchange counts from 1 to 999 by itself. The range stops there because count 1000 would
    // repeat the field of 100. The noise drawn on the way does not matter, as only the counter
    // digits are collected.
    for (int count = 1; count <= 999; ++count) {
        exchange.encodeMove(Role::Player2, Move::Paper);
        fields.insert(exchange.lastPlainNumber.substr(4));
    }
    QCOMPARE(fields.size(), std::size_t(999));
}

void TestCodec::buildThenReceive_data() {
    QTest::addColumn<int>("key");
    // Includes both ends of the key range, 0 and 9999, and their neighbours.
    for (int key : {0, 1, 777, 5000, 9998, 9999})
        QTest::newRow(qPrintable(QString("key %1").arg(key))) << key;
}

void TestCodec::buildThenReceive() {
    QFETCH(int, key);
    // Counts 199 and 1999 give a counter field beginning with 0.
    for (int count : {0, 199, 998, 1999, 43210}) {
        for (const Role senderRole : {Role::Player1, Role::Player2}) {
            const Role receiverRole = rules::otherRole(senderRole);
            for (const Move pick : moves) {
                for (int noise = 0; noise <= 9; ++noise) {
                    // New copies for each combination, so the counts and the received move never
                    // carry over from the one before.
                    Copy sender(key);
                    Copy receiver(key);
                    sender.exchange.msgCount = count;
                    // Set so that both counts can be seen to advance together. Reading does not
                    // need them to agree: in numbersOnTheWire the receiver starts from zero and
                    // still accepts a message with a far higher count.
                    receiver.exchange.msgCount = count;
                    const std::string number = sender.send(senderRole, pick, noise);
                    QVERIFY2(isMessageShape(number), number.c_str());
                    QCOMPARE(sender.exchange.msgCount, count + 1);

                    const DecodeResult result = receiver.receive(receiverRole, number);
                    const QString where = QString("count %1, sender %2, pick %3, noise %4")
                                              .arg(count)
                                              .arg(nameOf(senderRole))
                                              .arg(rules::digitOf(pick))
                                              .arg(noise);
                    QVERIFY2(result == DecodeResult::Ok, qPrintable(where));
                    // Moves are compared through their digits, which Qt Test can print when the
                    // values differ.
                    QCOMPARE(rules::digitOf(receiver.received), rules::digitOf(pick));
                    QCOMPARE(receiver.noiseDigit(), noise);
                    // The reader recovers the sender's whole plain number, counter digits
                    // included, and not just the move.
                    QCOMPARE(receiver.exchange.lastPlainNumber, sender.exchange.lastPlainNumber);
                    QCOMPARE(receiver.exchange.msgCount, count + 1);
                }
            }
        }
    }
}

void TestCodec::workedExample() {
    // Player 1 sends a body of 6, 4, 2, 9, 0: checksum 6+4+2+9+0+3 = 24, so
    // the plain number is 3,000,000 + 2,400,000 + 64,290 = 5,464,290.
    const int noiseClass = noiseClassOf(6);
    const std::size_t column = moveColumns[static_cast<std::size_t>(noiseClass)].find('4');
    QVERIFY2(column != std::string_view::npos, "4 must carry a move under noise digit 6");
    // Positions in a column start at 0 and move digits at 1, hence the added one.
    const Move pick = rules::moveForDigit(static_cast<int>(column) + 1);
    int count = 1;
    // Stops at 753: digit 7 gives 2 in the first table, 5 gives 9 in the second and 3 gives 0 in
    // the third. Searching keeps the example tied to counterField itself.
    while (counterField(count) != "290")
        ++count;

    const int key = 4321;
    Copy player1(key);
    player1.exchange.msgCount = count - 1;
    const std::string number = player1.send(Role::Player1, pick, 6);
    // The body is checked before the whole number, so a wrong body shows up apart from a wrong
    // checksum.
    QCOMPARE(player1.exchange.lastPlainNumber.substr(2), std::string("64290"));
    QCOMPARE(player1.exchange.lastPlainNumber, std::string("5464290"));
    // 5,464,290 is octal 24660342, and adding 4321 in decimal gives 24664663.
    QCOMPARE(number, std::to_string(std::stoll(octalOf(5464290)) + key));

    Copy player2(key);
    QVERIFY(player2.receive(Role::Player2, number) == DecodeResult::Ok);
    QCOMPARE(player2.exchange.lastPlainNumber, std::string("5464290"));
    QCOMPARE(player2.noiseDigit(), 6);
    QCOMPARE(player2.exchange.lastPlainNumber.substr(3, 1), std::string("4"));
    QCOMPARE(rules::digitOf(player2.received), rules::digitOf(pick));
}

void TestCodec::numbersOnTheWire_data() {
    // Whole numbers as both players' copies must send them, from fixed
    // halves, generator seeds, message counts and moves. They were produced
    // once by this program before its roles and moves became types, and are
    // written out so that any change on the wire fails here. The first row
    // worked by hand: key 3227; seed 7 draws noise digit 3, whose class
    // "357" hides Rock as "0"; count 1 gives the counter field "749"; the
    // body 30749 sums to 23, plus Player 1's tag 3 makes 26, so the plain
    // number is 3,000,000 + 2,600,000 + 30,749 = 5,630,749, octal 25365435,
    // plus the key 25368662.
    QTest::addColumn<int>("player1Half");
    QTest::addColumn<int>("player2Half");
    QTest::addColumn<Role>("self");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("number");
    QTest::newRow("Player 1, rock")
        << 4821 << 1357 << Role::Player1 << quint64(7) << 0 << Move::Rock << 3227 << "5630749"
        << "25368662";
    // The body is the same 30749, but Player 2's tag is 2: 23 + 2 = 25 gives 5,530,749, exactly
    // 100,000 below the row above.
    QTest::newRow("Player 2, same draw")
        << 4821 << 1357 << Role::Player2 << quint64(7) << 0 << Move::Rock << 3227 << "5530749"
        << "25065402";
    QTest::newRow("Player 1, scissors, short products")
        << 1000 << 53 << Role::Player1 << quint64(11) << 41 << Move::Scissors << 7185 << "5335705"
        << "24272416";
    // Count 999 gives the field 453, and the body 64453 sums to 22, plus tag 2 makes 24.
    QTest::newRow("Player 2, paper, sum cut")
        << 9999 << 2000 << Role::Player2 << quint64(2024) << 998 << Move::Paper << 1657 << "5464453"
        << "24662262";
    // Both halves are negative, yet the key must still come out as 623. The count becomes 123457,
    // whose first three digits 1, 2, 3 give the field 310.
    QTest::newRow("Player 1, paper, negative halves")
        << -999 << -999 << Role::Player1 << quint64(3) << 123456 << Move::Paper << 623 << "4214310"
        << "20047669";
    // The sender adds one and reaches 2147483647, the largest 32-bit int, so no higher starting
    // count is possible. Its digits 2, 1, 4 give the field 087.
    QTest::newRow("Player 2, scissors, count at its largest")
        << 42 << 1235 << Role::Player2 << quint64(99) << 2147483646 << Move::Scissors << 3069
        << "5324087"
        << "24239536";
}

void TestCodec::numbersOnTheWire() {
    QFETCH(int, player1Half);
    QFETCH(int, player2Half);
    QFETCH(Role, self);
    QFETCH(quint64, seed);
    QFETCH(int, countBefore);
    QFETCH(Move, move);
    QFETCH(int, key);
    QFETCH(QString, plain);
    QFETCH(QString, number);

    core::Random random;
    random.seed(seed);
    Exchange sender(random);
    const bool player1 = self == Role::Player1;
    // Each copy stores the halves from its own side, so who holds which depends on the role.
    // combineKey is given the role and has to reach the same key on both sides.
    sender.ownHalf = player1 ? player1Half : player2Half;
    sender.peerHalf = player1 ? player2Half : player1Half;
    sender.combineKey(self);
    QCOMPARE(sender.key, key);
    sender.msgCount = countBefore;
    QCOMPARE(QString::fromStdString(sender.encodeMove(self, move)), number);
    QCOMPARE(QString::fromStdString(sender.lastPlainNumber), plain);

    // Left unseeded, since the outcome of reading does not depend on the reader's generator.
    core::Random otherRandom;
    Exchange receiver(otherRandom);
    receiver.ownHalf = sender.peerHalf;
    receiver.peerHalf = sender.ownHalf;
    receiver.combineKey(rules::otherRole(self));
    QCOMPARE(receiver.key, key);
    Move received = untouched;
    // Reads the number written in the table rather than the one just built, so decoding is held to
    // the fixed values independently of encoding.
    QVERIFY(receiver.decodeReceived(rules::otherRole(self), number.toStdString(), received) ==
            DecodeResult::Ok);
    QCOMPARE(rules::digitOf(received), rules::digitOf(move));
}

void TestCodec::numbersOfAMatchStart() {
    // Player 1's copy as a match starts: its half drawn, the key combined,
    // then three messages from the same generator. Produced once by this
    // program before its roles and moves became types, like the numbers
    // above.
    core::Random random;
    random.seed(5);
    Exchange player1(random);
    // The half takes the first draws after seeding and the noise digits come from later ones.
    // Another draw in between, or another order, would change the messages below.
    player1.drawOwnHalf();
    QCOMPARE(player1.ownHalf, 3867);
    player1.peerHalf = 3333;
    player1.combineKey(Role::Player1);
    QCOMPARE(player1.key, 500);
    // Combining the key must leave the player's own half as it was drawn.
    QCOMPARE(player1.ownHalf, 3867);
    // Less the key 500 this is octal 27120735, or 6,070,749: noise digit 7, code 0 and field 749,
    // whose sum 27 plus tag 3 gives the 30 in front.
    QCOMPARE(player1.encodeMove(Role::Player1, Move::Rock), std::string("27121235"));
    QCOMPARE(player1.encodeMove(Role::Player1, Move::Scissors), std::string("25046911"));
    // Here the noise digit is 0. Octal 21130354 is 4,501,740, so the body 01740 keeps its leading
    // zero because the checksum part stands before it.
    QCOMPARE(player1.encodeMove(Role::Player1, Move::Paper), std::string("21130854"));
    QCOMPARE(player1.msgCount, 3);
}

void TestCodec::ownNumberGivenBackFailsChecksum() {
    for (const Role role : {Role::Player1, Role::Player2}) {
        for (const Move pick : moves) {
            for (int noise = 0; noise <= 9; ++noise) {
                Copy player(3456);
                const std::string number = player.send(role, pick, noise);
                const DecodeResult result = player.receive(role, number);
                // The reader expects the other player's tag. Tags 2 and 3 differ by one, so a
                // player's own number always misses the checksum by one, whatever the move and
                // noise.
                QVERIFY(result == DecodeResult::BadChecksum);
                QCOMPARE(decodeMessage(result),
                         std::string("неверная контрольная сумма! конец игры!"));
                QCOMPARE(rules::digitOf(player.received), rules::digitOf(untouched));
                // One step for sending and one for reading. A refused number is counted too.
                QCOMPARE(player.exchange.msgCount, 2);
            }
        }
    }
}

void TestCodec::codeOutsideItsColumn_data() {
    QTest::addColumn<int>("noise");
    for (int noise = 0; noise <= 9; ++noise)
        QTest::newRow(qPrintable(QString("noise %1").arg(noise))) << noise;
}

void TestCodec::codeOutsideItsColumn() {
    // Numbers made by hand with a correct checksum for every code digit: the
    // ones in the noise class's column carry a move, the others none. Player 2
    // sends, so the body 0,0,1,0,3 has the small checksum 6.
    QFETCH(int, noise);
    const std::string_view column = moveColumns[static_cast<std::size_t>(noiseClassOf(noise))];
    for (char code = '0'; code <= '9'; ++code) {
        const std::string body = std::string(1, static_cast<char>('0' + noise)) + code + "103";
        // For noise 9 and code 9 the body 99103 sums to 22, plus tag 2 makes 24, so the plain
        // number is 5,499,103.
        const int plain = 3000000 + (digitSum(body) + 2) * 100000 + std::stoi(body);
        const int key = 6060;
        Copy player1(key);
        // The message is made by the test's own helper, because encodeMove writes only codes from
        // the right column.
        const DecodeResult result = player1.receive(Role::Player1, messageFor(plain, key));
        // The opened plain number is stored even when it turns out to hold no move.
        QCOMPARE(player1.exchange.lastPlainNumber, std::to_string(plain));
        const std::size_t position = column.find(code);
        if (position == std::string_view::npos) {
            QVERIFY2(result == DecodeResult::NotDecodable, qPrintable(QString(QChar(code))));
            QCOMPARE(decodeMessage(result), std::string("число не расшифровывается! конец игры!"));
            QCOMPARE(rules::digitOf(player1.received), rules::digitOf(untouched));
            QVERIFY(decodedMove(noise, code) == Move::None);
        } else {
            QVERIFY(result == DecodeResult::Ok);
            // Encoding the move again with the same noise digit must give back the same code, so
            // the two table lookups are inverses.
            QCOMPARE(rules::digitOf(player1.received), static_cast<int>(position) + 1);
            QCOMPARE(encodedMoveDigit(noise, player1.received), code);
        }
    }
}

void TestCodec::oddReceivedValues_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("received");
    QTest::addColumn<int>("result");
    const auto row = [](const char* name, int key, const char* received, DecodeResult result) {
        // The result travels as an int because DecodeResult is not registered as a meta-type here.
        QTest::newRow(name) << key << QString(received) << static_cast<int>(result);
    };
    // In this row and the four after it nothing but 0 is left once the key is taken off. That
    // counts as not decodable, not as a wrong checksum.
    row("equal to key 0", 0, "0", DecodeResult::NotDecodable);
    row("equal to key 0, eight zeros", 0, "00000000", DecodeResult::NotDecodable);
    row("equal to key 1", 1, "1", DecodeResult::NotDecodable);
    row("equal to key 9999", 9999, "9999", DecodeResult::NotDecodable);
    row("equal to key 4321, leading zeros", 4321, "00004321", DecodeResult::NotDecodable);
    row("an 8 after the key", 0, "12345678", DecodeResult::NotDecodable);
    // 3 - 50 is -47. The minus sign is passed over and octal 47 is read as 39, which then fails
    // the checksum.
    row("below the key, minus skipped", 50, "3", DecodeResult::BadChecksum);
    row("too small a number", 0, "1", DecodeResult::BadChecksum);
    // Octal 17777777 is 4,194,303. Its body 94303 sums to 19, plus tag 3 makes 22, but the digits
    // in front stand for 11.
    row("octal but no plain number", 0, "17777777", DecodeResult::BadChecksum);
    // Octal 77777777 is 16,777,215, beyond the largest plain number and one digit too long.
    row("largest octal of eight", 0, "77777777", DecodeResult::BadChecksum);
}

void TestCodec::oddReceivedValues() {
    QFETCH(int, key);
    QFETCH(QString, received);
    QFETCH(int, result);
    Copy player2(key);
    DecodeResult got = DecodeResult::Ok;
    // These values must be refused through the result. An exception is reserved for text that is
    // no number at all, so one here fails the row.
    try {
        got = player2.receive(Role::Player2, received.toStdString());
    } catch (const core::ConversionError& e) {
        QFAIL(e.what());
    }
    QCOMPARE(static_cast<int>(got), result);
    QVERIFY(!decodeMessage(got).empty());
    QCOMPARE(player2.exchange.msgCount, 1);
    QCOMPARE(rules::digitOf(player2.received), rules::digitOf(untouched));
}

void TestCodec::unreadableTextIsAConversionError_data() {
    QTest::addColumn<QString>("received");
    QTest::newRow("empty") << "";
    QTest::newRow("a letter") << "1234567a";
    QTest::newRow("two signs") << "+-5";
    // Digits throughout, but more than a 32-bit integer can hold.
    QTest::newRow("beyond 32 bits") << "99999999999";
}

void TestCodec::unreadableTextIsAConversionError() {
    QFETCH(QString, received);
    Copy player1(1234);
    QVERIFY_THROWS_EXCEPTION(core::ConversionError,
                             player1.receive(Role::Player1, received.toStdString()));
    // The count has already gone up when the text proves unreadable, so a caller that catches the
    // exception finds it advanced.
    QCOMPARE(player1.exchange.msgCount, 1);
    QCOMPARE(rules::digitOf(player1.received), rules::digitOf(untouched));
}

void TestCodec::moveMustBeAMove() {
    Copy player(0);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             player.exchange.encodeMove(Role::Player1, Move::None));
    // 4 lies just above the largest move digit, so both sides of the range 1 to 3 are tried.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             player.exchange.encodeMove(Role::Player2, static_cast<Move>(4)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, encodedMoveDigit(0, Move::None));
}

void TestCodec::everyMessageHasEightDigits() {
    // Kept apart from each sender's own generator, which send reseeds, so the sequence of test
    // cases stays the same from run to run.
    core::Random draws;
    draws.seed(8);
    for (int round = 0; round < 20000; ++round) {
        // Every third round takes an extreme key: round 0 uses 0, round 3 uses 9999, round 6 uses
        // 0 again. The other rounds draw one.
        const int key = round % 3 == 0 ? (round % 2 == 0 ? 0 : 9999) : draws.below(10000);
        Copy sender(key);
        sender.exchange.msgCount = draws.below(1000000);
        const Role role = draws.below(2) == 0 ? Role::Player1 : Role::Player2;
        const Move pick = rules::moveForDigit(1 + draws.below(3));
        const std::string number = sender.send(role, pick, draws.below(10));
        if (!isMessageShape(number))
            QFAIL(number.c_str());
    }
}

void TestCodec::otherKeyIsRejected() {
    // A number built under one key and read under another, over many random
    // pairs of different keys: how often the reader rejects it, and that
    // whatever gets through is still a move.
    core::Random draws;
    draws.seed(1234567);
    const int trials = 100000;
    int outsideOctal = 0, badChecksum = 0, noMove = 0, accepted = 0, acceptedRight = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int sendKey = draws.below(10000);
        int readKey = draws.below(10000);
        // Redraws until the keys differ, since an equal key would be accepted rightly and spoil
        // the count.
        while (readKey == sendKey)
            readKey = draws.below(10000);
        const Role senderRole = draws.below(2) == 0 ? Role::Player1 : Role::Player2;
        const Move pick = rules::moveForDigit(1 + draws.below(3));
        Copy sender(sendKey);
        Copy receiver(readKey);
        sender.exchange.msgCount = draws.below(1000);
        const std::string number = sender.send(senderRole, pick, draws.below(10));
        switch (receiver.receive(rules::otherRole(senderRole), number)) {
        case DecodeResult::BadChecksum:
            ++badChecksum;
            break;
        case DecodeResult::NotDecodable:
            // NotDecodable has two causes, told apart by repeating the subtraction: an 8 or 9 in
            // the difference means it is not octal, otherwise the number opened but held no move.
            if (std::to_string(std::stoll(number) - readKey).find_first_of("89") !=
                std::string::npos)
                ++outsideOctal;
            else
                ++noMove;
            break;
        case DecodeResult::Ok: {
            ++accepted;
            QVERIFY(rules::isMove(receiver.received));
            acceptedRight += receiver.received == pick ? 1 : 0;
            break;
        }
        }
    }
    const double rejected = 1.0 - static_cast<double>(accepted) / trials;
    qInfo("other key: %d trials, %.3f%% rejected (8 or 9: %d, checksum: %d, no move: %d); "
          "accepted %d, of which %d with the right move",
          trials, 100.0 * rejected, outsideOctal, badChecksum, noMove, accepted, acceptedRight);
    // Fewer than 1000 of the 100,000 numbers may get through.
    QVERIFY2(rejected > 0.99, qPrintable(QString::number(rejected)));
}

// Runs the tests with a core application and no GUI. The moc output is included below it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCodec)
#include "test_codec.moc"
