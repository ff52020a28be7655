// SPDX-License-Identifier: MIT
#include "errors.h"
#include "exchange.h"

#include <QtTest>

#include <array>
#include <cstdio>
#include <set>
#include <string>

using namespace pair;

namespace {

// A seed whose first draw gives the wanted noise digit.
std::uint64_t seedForNoise(int digit) {
    static const std::array<std::uint64_t, 10> seeds = [] {
        std::array<std::uint64_t, 10> found{};
        std::array<bool, 10> seen{};
        int missing = 10;
        for (std::uint64_t seed = 1; missing > 0; ++seed) {
            toolkit::Random probe;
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
    return seeds[static_cast<std::size_t>(digit)];
}

std::string octalOf(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llo", static_cast<unsigned long long>(value));
    return text;
}

// The message number a sender with this key shows for a plain number.
std::string messageFor(int plain, int key) {
    return std::to_string(std::stoll(octalOf(plain)) + key);
}

// One copy of the game, as far as the exchange goes.
struct Copy {
    explicit Copy(int key) { exchange.ownHalf = key; }

    std::string send(const std::string& role, char pick, int noise) {
        random.seed(seedForNoise(noise));
        exchange.moveDigit = std::string(1, pick);
        exchange.zwb11(role);
        return exchange.digits.workText;
    }

    DecodeResult receive(const std::string& role, const std::string& number) {
        exchange.digits.workText = number;
        return exchange.zwb12(role, roundNo, move1, move2);
    }

    toolkit::Random random;
    Exchange exchange{random};
    int roundNo = 0;
    int move1 = -1;
    int move2 = -1;
};

bool isMessageShape(const std::string& number) {
    return number.size() == 8 && number[0] >= '1' && number[0] <= '3' &&
           number.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

class TestCodec : public QObject {
    Q_OBJECT

private slots:
    void tablesHaveTheirShapes();
    void counterText_data();
    void counterText();
    void counterFieldsDoNotRepeat();
    void buildThenReceive_data();
    void buildThenReceive();
    void workedExample();
    void ownNumberGivenBackFailsChecksum();
    void codeOutsideItsColumn_data();
    void codeOutsideItsColumn();
    void oddReceivedValues_data();
    void oddReceivedValues();
    void emptyTextIsAConversionError();
    void moveDigitMustBeAPick();
    void everyMessageHasEightDigits();
    void otherKeyIsRejected();
};

void TestCodec::tablesHaveTheirShapes() {
    for (std::string_view permutation : counterPermutations) {
        QCOMPARE(std::set<char>(permutation.begin(), permutation.end()).size(), std::size_t(10));
        QCOMPARE(permutation.size(), std::size_t(10));
    }
    QCOMPARE(noiseClasses[0].size(), std::size_t(2));
    QCOMPARE(noiseClasses[1].size(), std::size_t(3));
    QCOMPARE(noiseClasses[2].size(), std::size_t(3));
    QCOMPARE(noiseClasses[3].size(), std::size_t(2));
    for (int digit = 0; digit <= 9; ++digit)
        QVERIFY(noiseClassOf(digit) >= 0);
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
    QTest::newRow("200") << 200 << "042";
    QTest::newRow("1000 -> 100") << 1000 << "342";
    QTest::newRow("98765 -> 987") << 98765 << "426";
}

void TestCodec::counterText() {
    QFETCH(int, count);
    QFETCH(QString, field);
    toolkit::Random random;
    Exchange exchange(random);
    exchange.msgCount = count - 1;
    exchange.zwb00();
    QCOMPARE(exchange.msgCount, count);
    QCOMPARE(QString::fromStdString(exchange.counterText), field);
}

void TestCodec::counterFieldsDoNotRepeat() {
    toolkit::Random random;
    Exchange exchange(random);
    std::set<std::string> fields;
    for (int count = 1; count <= 999; ++count) {
        exchange.zwb00();
        fields.insert(exchange.counterText);
    }
    QCOMPARE(fields.size(), std::size_t(999));
}

void TestCodec::buildThenReceive_data() {
    QTest::addColumn<int>("key");
    for (int key : {0, 1, 777, 5000, 9998, 9999})
        QTest::newRow(qPrintable(QString("key %1").arg(key))) << key;
}

void TestCodec::buildThenReceive() {
    QFETCH(int, key);
    // Counts 199 and 1999 give a counter field beginning with 0.
    for (int count : {0, 199, 998, 1999, 43210}) {
        for (const std::string senderRole : {"5", "6"}) {
            const std::string receiverRole = senderRole == "5" ? "6" : "5";
            for (char pick : {'1', '2', '3'}) {
                for (int noise = 0; noise <= 9; ++noise) {
                    Copy sender(key);
                    Copy receiver(key);
                    sender.exchange.msgCount = count;
                    receiver.exchange.msgCount = count;
                    const std::string number = sender.send(senderRole, pick, noise);
                    QVERIFY2(isMessageShape(number), number.c_str());
                    QCOMPARE(sender.exchange.msgCount, count + 1);

                    const DecodeResult result = receiver.receive(receiverRole, number);
                    const QString where = QString("count %1, sender %2, pick %3, noise %4")
                                              .arg(count)
                                              .arg(senderRole.c_str())
                                              .arg(pick)
                                              .arg(noise);
                    QVERIFY2(result == DecodeResult::Ok, qPrintable(where));
                    const int expected = pick - '0';
                    QCOMPARE(receiverRole == "5" ? receiver.move2 : receiver.move1, expected);
                    QCOMPARE(receiverRole == "5" ? receiver.move1 : receiver.move2, -1);
                    QCOMPARE(receiver.exchange.noiseDigit, noise);
                    QCOMPARE(receiver.exchange.decodeFailed, 0);
                    QCOMPARE(receiver.exchange.msgCount, count + 1);
                    QCOMPARE(receiver.roundNo, 1);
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
    const char pick = static_cast<char>('1' + column);
    int count = 1;
    while (counterField(count) != "290")
        ++count;

    const int key = 4321;
    Copy player1(key);
    player1.exchange.msgCount = count - 1;
    const std::string number = player1.send("5", pick, 6);
    QCOMPARE(player1.exchange.bodyText, std::string("64290"));
    QCOMPARE(player1.exchange.plainText, std::string("5464290"));
    QCOMPARE(number, std::to_string(std::stoll(octalOf(5464290)) + key));

    Copy player2(key);
    QVERIFY(player2.receive("6", number) == DecodeResult::Ok);
    QCOMPARE(player2.exchange.digits.workText, std::string("5464290"));
    QCOMPARE(player2.exchange.noiseDigit, 6);
    QCOMPARE(player2.exchange.moveCode, std::string("4"));
    QCOMPARE(player2.move1, pick - '0');
}

void TestCodec::ownNumberGivenBackFailsChecksum() {
    for (const std::string role : {"5", "6"}) {
        for (char pick : {'1', '2', '3'}) {
            for (int noise = 0; noise <= 9; ++noise) {
                Copy player(3456);
                const std::string number = player.send(role, pick, noise);
                const DecodeResult result = player.receive(role, number);
                QVERIFY(result == DecodeResult::BadChecksum);
                QCOMPARE(decodeMessage(result),
                         std::string("неверная контрольная сумма! конец игры!"));
                QCOMPARE(player.exchange.decodeFailed, 1);
                QCOMPARE(player.move1, -1);
                QCOMPARE(player.move2, -1);
                QCOMPARE(player.exchange.msgCount, 2);
                QCOMPARE(player.roundNo, 1);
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
        const int plain = 3000000 + (digitSum(body) + 2) * 100000 + std::stoi(body);
        const int key = 6060;
        Copy player1(key);
        const DecodeResult result = player1.receive("5", messageFor(plain, key));
        QCOMPARE(player1.roundNo, 1);
        const std::size_t position = column.find(code);
        if (position == std::string_view::npos) {
            QVERIFY2(result == DecodeResult::NotDecodable, qPrintable(QString(QChar(code))));
            QCOMPARE(decodeMessage(result), std::string("число не расшифровывается! конец игры!"));
            QCOMPARE(player1.exchange.decodeFailed, 1);
            QCOMPARE(player1.move2, -1);
        } else {
            QVERIFY(result == DecodeResult::Ok);
            QCOMPARE(player1.move2, static_cast<int>(position) + 1);
            QCOMPARE(player1.exchange.decodeFailed, 0);
        }
        QCOMPARE(player1.move1, -1);
    }
}

void TestCodec::oddReceivedValues_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("received");
    QTest::addColumn<int>("result");
    const auto row = [](const char* name, int key, const char* received, DecodeResult result) {
        QTest::newRow(name) << key << QString(received) << static_cast<int>(result);
    };
    row("equal to key 0", 0, "0", DecodeResult::NotDecodable);
    row("equal to key 0, eight zeros", 0, "00000000", DecodeResult::NotDecodable);
    row("equal to key 1", 1, "1", DecodeResult::NotDecodable);
    row("equal to key 9999", 9999, "9999", DecodeResult::NotDecodable);
    row("equal to key 4321, leading zeros", 4321, "00004321", DecodeResult::NotDecodable);
    row("an 8 after the key", 0, "12345678", DecodeResult::NotDecodable);
    row("below the key, minus skipped", 50, "3", DecodeResult::BadChecksum);
    row("too small a number", 0, "1", DecodeResult::BadChecksum);
    row("octal but no plain number", 0, "17777777", DecodeResult::BadChecksum);
    row("largest octal of eight", 0, "77777777", DecodeResult::BadChecksum);
}

void TestCodec::oddReceivedValues() {
    QFETCH(int, key);
    QFETCH(QString, received);
    QFETCH(int, result);
    Copy player2(key);
    DecodeResult got = DecodeResult::Ok;
    try {
        got = player2.receive("6", received.toStdString());
    } catch (const toolkit::ConversionError& e) {
        QFAIL(e.what());
    }
    QCOMPARE(static_cast<int>(got), result);
    QCOMPARE(player2.exchange.decodeFailed, 1);
    QCOMPARE(player2.exchange.msgCount, 1);
    QCOMPARE(player2.roundNo, 1);
    QCOMPARE(player2.move1, -1);
}

void TestCodec::emptyTextIsAConversionError() {
    Copy player1(1234);
    player1.roundNo = 7;
    QVERIFY_THROWS_EXCEPTION(toolkit::ConversionError, player1.receive("5", ""));
    QCOMPARE(player1.exchange.msgCount, 1);
    QCOMPARE(player1.roundNo, 8);
    QCOMPARE(player1.exchange.decodeFailed, 0);
    QCOMPARE(player1.move2, -1);
}

void TestCodec::moveDigitMustBeAPick() {
    Copy player(0);
    QCOMPARE(player.exchange.moveDigit, std::string("0"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, player.exchange.zwb11("5"));
}

void TestCodec::everyMessageHasEightDigits() {
    toolkit::Random draws;
    draws.seed(8);
    for (int round = 0; round < 20000; ++round) {
        const int key = round % 3 == 0 ? (round % 2 == 0 ? 0 : 9999) : draws.below(10000);
        Copy sender(key);
        sender.exchange.msgCount = draws.below(1000000);
        const std::string number =
            sender.send(draws.below(2) == 0 ? "5" : "6", static_cast<char>('1' + draws.below(3)),
                        draws.below(10));
        if (!isMessageShape(number))
            QFAIL(number.c_str());
    }
}

void TestCodec::otherKeyIsRejected() {
    // A number built under one key and read under another, over many random
    // pairs of different keys: how often the reader rejects it, and that
    // whatever gets through is still a move.
    toolkit::Random draws;
    draws.seed(1234567);
    const int trials = 100000;
    int outsideOctal = 0, badChecksum = 0, noMove = 0, accepted = 0, acceptedRight = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int sendKey = draws.below(10000);
        int readKey = draws.below(10000);
        while (readKey == sendKey)
            readKey = draws.below(10000);
        const std::string senderRole = draws.below(2) == 0 ? "5" : "6";
        const char pick = static_cast<char>('1' + draws.below(3));
        Copy sender(sendKey);
        Copy receiver(readKey);
        sender.exchange.msgCount = draws.below(1000);
        const std::string number = sender.send(senderRole, pick, draws.below(10));
        const std::string receiverRole = senderRole == "5" ? "6" : "5";
        switch (receiver.receive(receiverRole, number)) {
        case DecodeResult::BadChecksum:
            ++badChecksum;
            break;
        case DecodeResult::NotDecodable:
            if (std::to_string(std::stoll(number) - readKey).find_first_of("89") !=
                std::string::npos)
                ++outsideOctal;
            else
                ++noMove;
            break;
        case DecodeResult::Ok: {
            ++accepted;
            const int move = receiverRole == "5" ? receiver.move2 : receiver.move1;
            QVERIFY(move >= 1 && move <= 3);
            acceptedRight += move == pick - '0' ? 1 : 0;
            break;
        }
        }
    }
    const double rejected = 1.0 - static_cast<double>(accepted) / trials;
    qInfo("other key: %d trials, %.3f%% rejected (8 or 9: %d, checksum: %d, no move: %d); "
          "accepted %d, of which %d with the right move",
          trials, 100.0 * rejected, outsideOctal, badChecksum, noMove, accepted, acceptedRight);
    QVERIFY2(rejected > 0.99, qPrintable(QString::number(rejected)));
}

QTEST_GUILESS_MAIN(TestCodec)
#include "test_codec.moc"
