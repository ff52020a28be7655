// SPDX-License-Identifier: MIT
#include "fairplay.h"

#include <QtTest>

#include <sodium.h>

#include <array>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace pair::fair;

namespace {

// Argon2id at its smallest: one pass over 8 KiB. Every rule of the protocol
// but its cost holds under it, and a hash takes microseconds.
const HashCost cheap{crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};

const std::string fixedSecret = "31415926535897";

RoundInputs firstRound() {
    return {"0427", "0981", 1, ""};
}
RoundInputs thirdRound() {
    return {"0427", "0981", 3, "31415926"};
}

std::string str(const QString& text) {
    return text.toStdString();
}

const QString refused = QStringLiteral("(refused)");

// What parseNumber made of a text, printable in a failed comparison.
QString outcome(const std::optional<std::string>& parsed) {
    return parsed ? QString::fromStdString(*parsed) : refused;
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The text with the digit at `at` moved on by one (9 becomes 0).
std::string digitChanged(std::string text, std::size_t at) {
    text[at] = static_cast<char>('0' + (text[at] - '0' + 1) % 10);
    return text;
}

// Damm's check digit as docs/fair-play.md writes it out, apart from the
// library's own code: run the digits through the table from 0; the digit
// reached is the check digit.
char dammCheckDigit(const std::string& digits) {
    static const char* const table[10] = {"0317598642", "7092154863", "4206871359", "1750983426",
                                          "6123045978", "3674209581", "5869720134", "8945362017",
                                          "9438617205", "2581436790"};
    int interim = 0;
    for (char c : digits)
        interim = table[interim][c - '0'] - '0';
    return static_cast<char>('0' + interim);
}

std::string withCheckDigit(const std::string& digits) {
    return digits + dammCheckDigit(digits);
}

// Pearson's statistic for a table of counts (rows × columns) against the
// counts its row and column totals predict when rows and columns are
// independent.
template <std::size_t Rows, std::size_t Columns>
double chiSquare(const std::array<std::array<int, Columns>, Rows>& counts) {
    std::array<double, Rows> rowTotal{};
    std::array<double, Columns> columnTotal{};
    double total = 0;
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c) {
            rowTotal[r] += counts[r][c];
            columnTotal[c] += counts[r][c];
            total += counts[r][c];
        }
    double statistic = 0;
    for (std::size_t r = 0; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c) {
            const double expected = rowTotal[r] * columnTotal[c] / total;
            const double difference = counts[r][c] - expected;
            statistic += difference * difference / expected;
        }
    return statistic;
}

// Pearson's statistic of digit counts against ten equal counts.
double chiSquareUniform(const std::array<int, 10>& counts) {
    double total = 0;
    for (int count : counts)
        total += count;
    const double expected = total / 10;
    double statistic = 0;
    for (int count : counts)
        statistic += (count - expected) * (count - expected) / expected;
    return statistic;
}

// The commitment worked out the way docs/fair-play.md writes it, with
// libsodium called directly, apart from the library's own code.
void putField(std::vector<unsigned char>& out, const std::string& field) {
    const std::size_t n = field.size();
    out.push_back(static_cast<unsigned char>(n >> 24));
    out.push_back(static_cast<unsigned char>(n >> 16));
    out.push_back(static_cast<unsigned char>(n >> 8));
    out.push_back(static_cast<unsigned char>(n));
    out.insert(out.end(), field.begin(), field.end());
}

// The decimal digits of a big-endian byte string, by schoolbook division of
// the whole number by ten; the last 15 of them, "0"-padded in front.
std::string lastFifteenDigits(std::vector<unsigned char> number) {
    std::string digits;
    for (int i = 0; i < 15; ++i) {
        unsigned remainder = 0;
        for (unsigned char& byte : number) {
            const unsigned value = remainder * 256 + byte;
            byte = static_cast<unsigned char>(value / 10);
            remainder = value % 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + remainder));
    }
    return digits;
}

std::string documentedCommitment(const std::string& player1Half, const std::string& player2Half,
                                 const std::string& round, const std::string& previous, char pick,
                                 const std::string& secret, unsigned long long operations,
                                 std::size_t memory) {
    std::vector<unsigned char> roundText;
    putField(roundText, "knb fair play v2 round");
    putField(roundText, player1Half);
    putField(roundText, player2Half);
    putField(roundText, round);
    putField(roundText, previous);
    unsigned char salt[16];
    if (crypto_generichash(salt, sizeof salt, roundText.data(), roundText.size(), nullptr, 0) != 0)
        return "generichash failed";

    std::vector<unsigned char> password;
    putField(password, "knb fair play v2 commitment");
    putField(password, std::string(1, pick));
    putField(password, secret);
    std::vector<unsigned char> hash(16);
    if (crypto_pwhash(hash.data(), hash.size(), reinterpret_cast<const char*>(password.data()),
                      password.size(), salt, operations, memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return "pwhash failed";
    return withCheckDigit(lastFifteenDigits(hash));
}

} // namespace

class TestFairPlay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void roundTrip_data();
    void roundTrip();
    void checkDigit_data();
    void checkDigit();
    void checkDigitCatchesSlips();
    void cheatingCaught_data();
    void cheatingCaught();
    void outOfRangePickRefused_data();
    void outOfRangePickRefused();
    void malformedRefused_data();
    void malformedRefused();
    void badArgumentsThrow_data();
    void badArgumentsThrow();
    void grouping_data();
    void grouping();
    void parsing_data();
    void parsing();
    void commitmentHidesPick();
    void secrets();
    void fairHalvesDrawn();
    void fairHalfRecognised_data();
    void fairHalfRecognised();
    void documentedEncoding_data();
    void documentedEncoding();
    void workerThreadsAgree();
    void protocolParameters();
};

void TestFairPlay::roundTrip_data() {
    QTest::addColumn<char>("pick");
    QTest::addColumn<int>("round");
    for (char pick : {'1', '2', '3'})
        for (int round : {1, 3})
            QTest::addRow("pick %c, round %d", pick, round) << pick << round;
}

void TestFairPlay::roundTrip() {
    QFETCH(char, pick);
    QFETCH(int, round);
    const RoundInputs inputs = round == 1 ? firstRound() : thirdRound();
    const std::string secret = drawSecret();

    const std::string committed = commitment(inputs, pick, secret, cheap);
    QCOMPARE(committed.size(), std::size_t{16});
    QVERIFY(allDigits(committed));
    QCOMPARE(committed.back(), dammCheckDigit(committed.substr(0, 15)));
    QVERIFY(checkDigitFits(committed));
    QCOMPARE(commitment(inputs, pick, secret, cheap), committed);

    const std::string opened = opening(pick, secret);
    QCOMPARE(opened, withCheckDigit(std::string(1, pick) + secret));
    QVERIFY(checkDigitFits(opened));
    QVERIFY(verifyOpening(committed, opened, inputs, cheap));

    // As the players carry them: shown grouped, read back.
    QCOMPARE(outcome(parseNumber(grouped(committed))), QString::fromStdString(committed));
    QCOMPARE(outcome(parseNumber(grouped(opened))), QString::fromStdString(opened));
}

// The check digit against the table of docs/fair-play.md: its worked example,
// the texts that cannot carry one, and lengths other than a number's.
void TestFairPlay::checkDigit_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("fits");
    const auto row = [](const char* name, const char* digits, bool fits) {
        QTest::newRow(name) << QString(digits) << fits;
    };
    row("worked example", "1314159265358974", true);
    row("worked example, last two swapped", "1314159265358947", false);
    row("worked example, pick mistyped", "2314159265358974", false);
    row("worked example, check digit mistyped", "1314159265358975", false);
    row("short number", "5724", true);
    row("short number, changed", "5734", false);
    row("one digit: 0", "0", true);
    row("one digit: 5", "5", false);
    row("all zeros", "0000000000000000", true);
    row("empty", "", false);
    row("grouped", "1314 1592 6535 8974", false);
    row("letter", "131415926535897O", false);
}

void TestFairPlay::checkDigit() {
    QFETCH(QString, digits);
    QFETCH(bool, fits);
    QCOMPARE(checkDigitFits(str(digits)), fits);
}

// Over 300 random commitments and their openings: each fits its check digit,
// and no change of one digit to any other and no swap of two neighbouring
// different digits still fits, so a slip of the finger is never taken for
// another number.
void TestFairPlay::checkDigitCatchesSlips() {
    for (int i = 0; i < 300; ++i) {
        const char pick = static_cast<char>('1' + i % 3);
        const std::string secret = drawSecret();
        const RoundInputs inputs = i % 2 == 0 ? firstRound() : thirdRound();
        for (const std::string& number :
             {commitment(inputs, pick, secret, cheap), opening(pick, secret)}) {
            QVERIFY2(checkDigitFits(number), number.c_str());
            for (std::size_t at = 0; at < number.size(); ++at) {
                for (char digit = '0'; digit <= '9'; ++digit) {
                    if (digit == number[at])
                        continue;
                    std::string slipped = number;
                    slipped[at] = digit;
                    QVERIFY2(!checkDigitFits(slipped), (number + " -> " + slipped).c_str());
                }
                if (at + 1 < number.size() && number[at] != number[at + 1]) {
                    std::string swapped = number;
                    std::swap(swapped[at], swapped[at + 1]);
                    QVERIFY2(!checkDigitFits(swapped), (number + " -> " + swapped).c_str());
                }
            }
        }
    }
}

// Player 1 committed to scissors with fixedSecret in the third round; each row
// is what Player 2's copy checks the opening against.
void TestFairPlay::cheatingCaught_data() {
    QTest::addColumn<char>("pick");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("player1Half");
    QTest::addColumn<QString>("player2Half");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("accepted");

    const auto row = [](const char* name, char pick, const QString& secret, const char* half1,
                        const char* half2, int round, const char* previous, bool accepted) {
        QTest::newRow(name) << pick << secret << QString(half1) << QString(half2) << round
                            << QString(previous) << accepted;
    };
    const QString s = QString::fromStdString(fixedSecret);
    const QString lastChanged = QString::fromStdString(digitChanged(fixedSecret, 13));
    row("honest opening", '2', s, "0427", "0981", 3, "31415926", true);
    row("halves and number as typed", '2', s, " 0427", "0981\t", 3, " 031415926 ", true);
    row("other pick: rock", '1', s, "0427", "0981", 3, "31415926", false);
    row("other pick: paper", '3', s, "0427", "0981", 3, "31415926", false);
    row("other secret", '2', "27182818284590", "0427", "0981", 3, "31415926", false);
    row("secret, last digit changed", '2', lastChanged, "0427", "0981", 3, "31415926", false);
    row("round before", '2', s, "0427", "0981", 2, "31415926", false);
    row("round after", '2', s, "0427", "0981", 4, "31415926", false);
    row("other previous number", '2', s, "0427", "0981", 3, "31415927", false);
    row("other Player 1 half", '2', s, "0428", "0981", 3, "31415926", false);
    row("other Player 2 half", '2', s, "0427", "0980", 3, "31415926", false);
    row("halves swapped", '2', s, "0981", "0427", 3, "31415926", false);
}

void TestFairPlay::cheatingCaught() {
    QFETCH(char, pick);
    QFETCH(QString, secret);
    QFETCH(QString, player1Half);
    QFETCH(QString, player2Half);
    QFETCH(int, round);
    QFETCH(QString, previous);
    QFETCH(bool, accepted);

    const std::string committed = commitment(thirdRound(), '2', fixedSecret, cheap);
    const RoundInputs checked{str(player1Half), str(player2Half), round, str(previous)};
    // Every opening here is well formed, its check digit included: what
    // turns it down is the hash, so the window ends the match rather than
    // calling it mistyped.
    const std::string opened = opening(pick, str(secret));
    QVERIFY(checkDigitFits(opened));
    QCOMPARE(verifyOpening(committed, opened, checked, cheap), accepted);
}

// A Player 1 whose own program commits to a digit that is no move, hoping to
// have it read as one, is turned down although its check digits fit; the
// honest row shows that the commitment worked out here would otherwise open.
void TestFairPlay::outOfRangePickRefused_data() {
    QTest::addColumn<char>("pick");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("paper, honest") << '3' << true;
    for (char pick : {'0', '4', '5', '9'})
        QTest::addRow("digit %c", pick) << pick << false;
}

void TestFairPlay::outOfRangePickRefused() {
    QFETCH(char, pick);
    QFETCH(bool, accepted);
    const std::string committed = documentedCommitment(
        "0427", "0981", "3", "31415926", pick, fixedSecret, cheap.operations, cheap.memoryBytes);
    QVERIFY(checkDigitFits(committed));
    QCOMPARE(verifyOpening(committed, withCheckDigit(pick + fixedSecret), thirdRound(), cheap),
             accepted);
}

// Damaged commitments and openings of an honest round; only the first row
// may pass. A changed digit breaks the check digit; the rows "and its check
// digit" mend it, so that only the hash can turn them down.
void TestFairPlay::malformedRefused_data() {
    QTest::addColumn<QString>("commitment");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("accepted");

    const std::string c = commitment(thirdRound(), '2', fixedSecret, cheap);
    const std::string o = opening('2', fixedSecret);
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };

    QTest::newRow("as sent") << q(c) << q(o) << true;
    QTest::newRow("commitment of 15 digits") << q(c.substr(0, 15)) << q(o) << false;
    QTest::newRow("commitment of 17 digits") << q(c + "0") << q(o) << false;
    QTest::newRow("commitment with a letter") << q("A" + c.substr(1)) << q(o) << false;
    QTest::newRow("commitment grouped") << q(grouped(c)) << q(o) << false;
    QTest::newRow("commitment empty") << QString() << q(o) << false;
    QTest::newRow("opening of 15 digits") << q(c) << q(o.substr(0, 15)) << false;
    QTest::newRow("opening of 17 digits") << q(c) << q(o + "0") << false;
    QTest::newRow("opening with a letter") << q(c) << q(o.substr(0, 15) + "x") << false;
    QTest::newRow("opening grouped") << q(c) << q(grouped(o)) << false;
    QTest::newRow("opening empty") << q(c) << QString() << false;
    for (char pick : {'0', '4', '9'}) {
        QTest::addRow("opening with pick %c", pick) << q(c) << q(pick + o.substr(1)) << false;
        QTest::addRow("opening with pick %c and its check digit", pick)
            << q(c) << q(withCheckDigit(pick + o.substr(1, 14))) << false;
    }
    QTest::addRow("opening with the last secret digit and its check digit changed")
        << q(c) << q(withCheckDigit(digitChanged(o, 14).substr(0, 15))) << false;
    QTest::addRow("commitment with its last hash digit and its check digit changed")
        << q(withCheckDigit(digitChanged(c, 14).substr(0, 15))) << q(o) << false;
    for (int at = 0; at < 16; ++at)
        QTest::addRow("commitment digit %d changed", at)
            << q(digitChanged(c, static_cast<std::size_t>(at))) << q(o) << false;
    for (int at = 1; at < 16; ++at)
        QTest::addRow("opening digit %d changed", at)
            << q(c) << q(digitChanged(o, static_cast<std::size_t>(at))) << false;
}

void TestFairPlay::malformedRefused() {
    QFETCH(QString, commitment);
    QFETCH(QString, opening);
    QFETCH(bool, accepted);
    QCOMPARE(verifyOpening(str(commitment), str(opening), thirdRound(), cheap), accepted);
}

// Calls the window code must never make: each throws std::invalid_argument
// rather than hash something the other copy would not.
void TestFairPlay::badArgumentsThrow_data() {
    QTest::addColumn<char>("pick");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("player1Half");
    QTest::addColumn<QString>("player2Half");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<qulonglong>("operations");
    QTest::addColumn<qulonglong>("memory");
    QTest::addColumn<bool>("verifyThrows"); // the inputs or cost are wrong, not the pick or secret

    const qulonglong ops = cheap.operations, mem = cheap.memoryBytes;
    const auto row = [](const char* name, char pick, const QString& secret, const char* half1,
                        const char* half2, int round, const char* previous, qulonglong operations,
                        qulonglong memory, bool verifyThrows) {
        QTest::newRow(name) << pick << secret << QString(half1) << QString(half2) << round
                            << QString(previous) << operations << memory << verifyThrows;
    };
    const QString s = QString::fromStdString(fixedSecret);
    row("pick 0", '0', s, "0427", "0981", 1, "", ops, mem, false);
    row("pick 4", '4', s, "0427", "0981", 1, "", ops, mem, false);
    row("pick letter", 'r', s, "0427", "0981", 1, "", ops, mem, false);
    row("secret of 13 digits", '1', s.left(13), "0427", "0981", 1, "", ops, mem, false);
    row("secret of 15 digits", '1', s + "1", "0427", "0981", 1, "", ops, mem, false);
    row("secret with a blank", '1', "3141592 535897", "0427", "0981", 1, "", ops, mem, false);
    row("classic Player 1 half", '1', s, "1427", "0981", 1, "", ops, mem, true);
    row("classic Player 2 half", '1', s, "0427", "9981", 1, "", ops, mem, true);
    row("half of three digits", '1', s, "042", "0981", 1, "", ops, mem, true);
    row("round 0", '1', s, "0427", "0981", 0, "", ops, mem, true);
    row("round 1 with a previous number", '1', s, "0427", "0981", 1, "31415926", ops, mem, true);
    row("round 2 without a previous number", '1', s, "0427", "0981", 2, "", ops, mem, true);
    row("previous number with a letter", '1', s, "0427", "0981", 2, "3141592b", ops, mem, true);
    row("no pass", '1', s, "0427", "0981", 1, "", 0, mem, true);
    row("memory below the minimum", '1', s, "0427", "0981", 1, "", ops, 4096, true);
}

void TestFairPlay::badArgumentsThrow() {
    QFETCH(char, pick);
    QFETCH(QString, secret);
    QFETCH(QString, player1Half);
    QFETCH(QString, player2Half);
    QFETCH(int, round);
    QFETCH(QString, previous);
    QFETCH(qulonglong, operations);
    QFETCH(qulonglong, memory);
    QFETCH(bool, verifyThrows);

    const RoundInputs inputs{str(player1Half), str(player2Half), round, str(previous)};
    const HashCost cost{operations, static_cast<std::size_t>(memory)};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, commitment(inputs, pick, str(secret), cost));

    // The opening only needs a pick and a secret; verifyOpening turns a bad
    // opening down (it comes from the other player) but throws for the
    // copy's own round inputs and cost. The opening sent carries a fitting
    // check digit wherever a digit text can have one, as another program
    // might send it.
    const std::string committed = commitment(firstRound(), '1', fixedSecret, cheap);
    const std::string plain = std::string(1, pick) + str(secret);
    const std::string opened = allDigits(plain) ? withCheckDigit(plain) : plain + "0";
    if (verifyThrows) {
        QCOMPARE(opening(pick, str(secret)), opened);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 verifyOpening(committed, opened, inputs, cost));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, opening(pick, str(secret)));
        QVERIFY(!verifyOpening(committed, opened, inputs, cost));
    }
}

void TestFairPlay::grouping_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, const char* digits, const char* shown) {
        QTest::newRow(name) << QString(digits) << QString(shown);
    };
    row("sixteen digits", "4821993011750062", "4821 9930 1175 0062");
    row("leading zeros", "0000000000000012", "0000 0000 0000 0012");
    row("four digits", "0427", "0427");
    row("short last group", "123456789", "1234 5678 9");
    row("empty", "", "");
}

void TestFairPlay::grouping() {
    QFETCH(QString, digits);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(grouped(str(digits))), shown);
}

void TestFairPlay::parsing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits"); // empty: refused

    const auto row = [](const char* name, const QString& typed, const char* digits) {
        QTest::newRow(name) << typed << QString(digits);
    };
    const char* n = "4821993011750062";
    row("plain", n, n);
    row("grouped", "4821 9930 1175 0062", n);
    row("dashes", "4821-9930-1175-0062", n);
    row("runs of separators", "4821  9930 - 1175--0062", n);
    row("other grouping", "48 2199301175 0 062", n);
    row("blanks around", "   4821 9930 1175 0062  ", n);
    row("line break and tab around", "\t4821 9930 1175 0062\r\n", n);
    // A tab is a blank like any control character, between the groups too.
    row("tab inside", "4821\t9930 1175 0062", n);
    row("leading zeros kept", "0000 0000 0000 0012", "0000000000000012");
    row("all zeros", "0000-0000-0000-0000", "0000000000000000");

    row("15 digits", "4821 9930 1175 006", "");
    row("17 digits", "4821 9930 1175 0062 1", "");
    row("32 digits", QString(n) + n, "");
    row("letter l for one", "4821 9930 l175 0062", "");
    row("letter O for zero", "4821 9930 1175 OO62", "");
    row("dash in front", "-4821 9930 1175 0062", "");
    row("dash at the end", "4821 9930 1175 0062-", "");
    row("dash at the end before blanks", "4821-9930-1175-0062- ", "");
    row("plus sign", "+4821993011750062", "");
    row("dots", "4821.9930.1175.0062", "");
    row("underscores", "4821_9930_1175_0062", "");
    row("empty", "", "");
    row("blanks only", "    ", "");
    row("dashes only", "----", "");
}

void TestFairPlay::parsing() {
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    QCOMPARE(outcome(parseNumber(str(typed))), digits.isEmpty() ? refused : digits);
}

// Commitments to rock, scissors and paper must look alike. For each of the 16
// positions the digit counts of the three picks form a 3 × 10 table; with no
// dependence its chi-square statistic follows the chi-square law with 18
// degrees of freedom (mean 18, 30 expected per cell here). 73.8 is that law's
// 10^-8 upper point, so the 16 positions together raise a false alarm about
// once in six million runs. A position that gave the pick away in even one
// commitment in five would score about 180 on average and one fixed by the
// pick 1,800; a commitment that ignored the secret would score 900 or more
// at nearly every position. The pooled
// counts over all positions, same law, catch a weaker leak spread evenly.
void TestFairPlay::commitmentHidesPick() {
    constexpr int perPick = 300;
    constexpr double threshold = 73.8;
    std::array<std::array<std::array<int, 10>, 3>, 16> perPosition{};
    std::array<std::array<int, 10>, 3> pooled{};
    int leadingZero = 0;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < perPick; ++i) {
            const std::string c =
                commitment(thirdRound(), static_cast<char>('1' + p), drawSecret(), cheap);
            QCOMPARE(c.size(), std::size_t{16});
            leadingZero += c[0] == '0';
            for (std::size_t at = 0; at < 16; ++at) {
                ++perPosition[at][p][c[at] - '0'];
                ++pooled[p][c[at] - '0'];
            }
        }
    for (std::size_t at = 0; at < 16; ++at) {
        const double statistic = chiSquare(perPosition[at]);
        QVERIFY2(statistic < threshold,
                 qPrintable(QString("position %1: chi-square %2").arg(at).arg(statistic)));
    }
    const double pooledStatistic = chiSquare(pooled);
    QVERIFY2(pooledStatistic < threshold, qPrintable(QString::number(pooledStatistic)));
    // About 90 of 900 start with 0 and keep it (none would: odds 0.9^900).
    QVERIFY(leadingZero > 0);
}

// 2,000 secrets: 14 digits each, all different (two equal ones among them:
// odds 2 × 10^-8), and at each position the ten digits equally often.
// Against ten equal counts the chi-square statistic follows the law with 9
// degrees of freedom (mean 9); 55.5 is its 10^-8 upper point, so the 14
// positions together fail by chance about once in seven million runs. A
// position stuck at one digit scores 18,000; one that never shows one of the
// digits about 220.
void TestFairPlay::secrets() {
    constexpr int draws = 2000;
    std::array<std::array<int, 10>, 14> counts{};
    std::set<std::string> seen;
    for (int i = 0; i < draws; ++i) {
        const std::string secret = drawSecret();
        QCOMPARE(secret.size(), std::size_t{14});
        QVERIFY2(allDigits(secret), secret.c_str());
        seen.insert(secret);
        for (std::size_t at = 0; at < 14; ++at)
            ++counts[at][secret[at] - '0'];
    }
    QCOMPARE(seen.size(), std::size_t{draws});
    for (std::size_t at = 0; at < 14; ++at) {
        const double statistic = chiSquareUniform(counts[at]);
        QVERIFY2(statistic < 55.5,
                 qPrintable(QString("position %1: chi-square %2").arg(at).arg(statistic)));
    }
}

// 2,000 fair halves: "0" and three digits. Drawn uniformly from 1,000 values
// they show about 865 different ones (standard deviation about 9); 800 is far
// below that and far above what a draw from a tenth of the range could give.
void TestFairPlay::fairHalvesDrawn() {
    std::set<std::string> seen;
    std::array<std::set<char>, 3> digitsAt;
    for (int i = 0; i < 2000; ++i) {
        const std::string half = drawFairHalf();
        QCOMPARE(half.size(), std::size_t{4});
        QCOMPARE(half[0], '0');
        QVERIFY2(allDigits(half), half.c_str());
        QVERIFY(isFairHalf(half));
        seen.insert(half);
        for (std::size_t at = 0; at < 3; ++at)
            digitsAt[at].insert(half[at + 1]);
    }
    QVERIFY2(seen.size() > 800, qPrintable(QString::number(seen.size())));
    for (const auto& digits : digitsAt)
        QCOMPARE(digits.size(), std::size_t{10});
}

void TestFairPlay::fairHalfRecognised_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fair");
    QTest::newRow("lowest") << "0000" << true;
    QTest::newRow("highest") << "0999" << true;
    QTest::newRow("blanks around") << " 0999 " << true;
    QTest::newRow("tab and line break around") << "\t0427\n" << true;
    QTest::newRow("lowest classic") << "1000" << false;
    QTest::newRow("highest classic") << "9999" << false;
    QTest::newRow("classic") << "5283" << false;
    QTest::newRow("three digits") << "099" << false;
    QTest::newRow("five digits") << "00999" << false;
    QTest::newRow("blank inside") << "0 99" << false;
    QTest::newRow("letter") << "0a12" << false;
    QTest::newRow("letter O for zero") << "O123" << false;
    QTest::newRow("negative") << "-099" << false;
    QTest::newRow("plus sign") << "+099" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "    " << false;
}

void TestFairPlay::fairHalfRecognised() {
    QFETCH(QString, typed);
    QFETCH(bool, fair);
    QCOMPARE(isFairHalf(str(typed)), fair);
}

// The library against the encodings as docs/fair-play.md writes them, at the
// cheap cost: the round inputs as typed, and as they go into the hash.
void TestFairPlay::documentedEncoding_data() {
    QTest::addColumn<QString>("player1Half");
    QTest::addColumn<QString>("player2Half");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<char>("pick");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("previousHashed");

    const auto row = [](const char* name, const char* half1, const char* half2, int round,
                        const char* previous, char pick, const char* secret,
                        const char* previousHashed) {
        QTest::newRow(name) << QString(half1) << QString(half2) << round << QString(previous)
                            << pick << QString(secret) << QString(previousHashed);
    };
    row("round 1", "0427", "0981", 1, "", '1', "00000000000000", "");
    row("round 2", "0000", "0999", 2, "77777777", '2', "99999999999999", "77777777");
    row("round 10, typed with blanks and a leading zero", " 0013 ", "0700", 10, " 0012345670", '3',
        "12345678901234", "12345670");
}

void TestFairPlay::documentedEncoding() {
    QFETCH(QString, player1Half);
    QFETCH(QString, player2Half);
    QFETCH(int, round);
    QFETCH(QString, previous);
    QFETCH(char, pick);
    QFETCH(QString, secret);
    QFETCH(QString, previousHashed);

    const RoundInputs inputs{str(player1Half), str(player2Half), round, str(previous)};
    QCOMPARE(commitment(inputs, pick, str(secret), cheap),
             documentedCommitment(str(player1Half.trimmed()), str(player2Half.trimmed()),
                                  std::to_string(round), str(previousHashed), pick, str(secret),
                                  cheap.operations, cheap.memoryBytes));
}

// The window hashes off its own thread: hashing on several threads at once
// gives what one thread gives.
void TestFairPlay::workerThreadsAgree() {
    const std::string expected = commitment(thirdRound(), '3', fixedSecret, cheap);
    std::array<std::string, 4> results;
    std::vector<std::thread> workers;
    for (auto& result : results)
        workers.emplace_back([&result] {
            for (int i = 0; i < 20; ++i)
                result = commitment(thirdRound(), '3', fixedSecret, cheap);
        });
    for (auto& worker : workers)
        worker.join();
    for (const auto& result : results)
        QCOMPARE(result, expected);
}

// The protocol's real cost, and one commitment at that cost worked out as
// docs/fair-play.md writes it. Takes about a second; the time is logged,
// not checked.
void TestFairPlay::protocolParameters() {
    QCOMPARE(protocolCost.memoryBytes, std::size_t{64} * 1024 * 1024);
    QCOMPARE(protocolCost.operations, 14ULL);

    const RoundInputs inputs{"0427", "0981", 12, "52073301"};
    QElapsedTimer timer;
    timer.start();
    const std::string committed = commitment(inputs, '3', fixedSecret); // default cost
    const qint64 elapsed = timer.elapsed();
    qInfo("one commitment at the protocol's cost: %lld ms", static_cast<long long>(elapsed));

    QCOMPARE(committed, documentedCommitment("0427", "0981", "12", "52073301", '3', fixedSecret, 14,
                                             64 * 1024 * 1024));
    // The cheap cost really is another hash.
    QVERIFY(commitment(inputs, '3', fixedSecret, cheap) != committed);
}

QTEST_GUILESS_MAIN(TestFairPlay)
#include "test_fairplay.moc"
