// SPDX-License-Identifier: MIT
#include "exchange.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>

using namespace pair;
using rules::Role;

// Checks how two four-digit halves become one shared key, first step by step and then whole.
// Table-driven tests pin each piece of arithmetic: lifting small halves, reordering digits,
// cutting to four digits and multiplying as 80-bit floating point would. Later tests set or draw
// ownHalf, copy the other side's into peerHalf and then call combineKey, whose role argument
// decides which half counts as the first. DecimalFactor is registered as a metatype so that it can
// be a table column.
Q_DECLARE_METATYPE(pair::DecimalFactor)

class TestMatchKey : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the _data slot fills the table, then its partner runs once for
    // each row.
    void liftedHalf_data();
    void liftedHalf();
    void rearrangedHalf_data();
    void rearrangedHalf();
    void cutToFourDigits_data();
    void cutToFourDigits();
    void extendedProduct_data();
    void extendedProduct();
    void extendedMatchesHardware();
    void keyWorkedByHand_data();
    void keyWorkedByHand();
    void bothPlayersAgree();
    void sameRoleOnBothCopiesDisagrees();
    void everyTypableHalfGivesAShareInRange();
    void halvesBeyondTheBoxAreRefused();
    void ownHalfDraw();
    void drawnHalvesStayTheSame_data();
    void drawnHalvesStayTheSame();
};

// The rows sit on both sides of the limits 100 and 1000, where a wrong comparison would show.
// Negative halves count as below 100, so -999 takes the two-digit addend despite its three digits.
void TestMatchKey::liftedHalf_data() {
    QTest::addColumn<int>("half");
    QTest::addColumn<int>("lifted");
    QTest::newRow("0") << 0 << twoDigitAddend;
    QTest::newRow("typed 0042") << 42 << 42 + twoDigitAddend;
    QTest::newRow("99") << 99 << 99 + twoDigitAddend;
    QTest::newRow("100") << 100 << 100 + threeDigitAddend;
    QTest::newRow("999") << 999 << 999 + threeDigitAddend;
    QTest::newRow("1000") << 1000 << 1000;
    QTest::newRow("9999") << 9999 << 9999;
    QTest::newRow("-1") << -1 << -1 + twoDigitAddend;
    QTest::newRow("-999") << -999 << -999 + twoDigitAddend;
    // The addends are applied in turn, not as alternatives: -3400 + 4381 gives 981, still below
    // 1000, so the three-digit addend follows.
    QTest::newRow("both addends") << -3400 << -3400 + twoDigitAddend + threeDigitAddend;
}

void TestMatchKey::liftedHalf() {
    QFETCH(int, half);
    QFETCH(int, lifted);
    // The prefix is needed: inside this member function the plain name finds the test slot, which
    // takes no arguments and hides the namespace function.
    QCOMPARE(pair::liftedHalf(half), lifted);
}

void TestMatchKey::rearrangedHalf_data() {
    QTest::addColumn<int>("half");
    QTest::addColumn<int>("rearranged");
    // halfDigitOrder {2, 0, 3, 1}: "abcd" becomes "cadb".
    QTest::newRow("1234") << 1234 << 3142;
    QTest::newRow("4423") << 4423 << 2434;
    // The digits come out as 0100, which is 100 as an int, so the multiplication can receive fewer
    // than four digits.
    QTest::newRow("leading zero vanishes") << 1000 << 100;
    QTest::newRow("9999") << 9999 << 9999;
}

void TestMatchKey::rearrangedHalf() {
    QFETCH(int, half);
    QFETCH(int, rearranged);
    QCOMPARE(pair::rearrangedHalf(half), rearranged);
}

// From 10000 up the leading digit is dropped, while 9999 and below stay as they are. 19998 is the
// largest sum two shares of at most 9999 can give.
void TestMatchKey::cutToFourDigits_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cut");
    QTest::newRow("10234") << 10234 << 234;
    QTest::newRow("10000") << 10000 << 0;
    QTest::newRow("9999 stays") << 9999 << 9999;
    QTest::newRow("19998") << 19998 << 9998;
    QTest::newRow("99990") << 99990 << 9990;
    QTest::newRow("0 stays") << 0 << 0;
}

void TestMatchKey::cutToFourDigits() {
    QFETCH(int, value);
    QFETCH(int, cut);
    QCOMPARE(pair::cutToFourDigits(value), cut);
}

void TestMatchKey::extendedProduct_data() {
    // Worked out in exact rational arithmetic: the nearest 64-bit-mantissa
    // constant lies below each decimal, and the rounded product of a whole
    // decimal result can stay below it.
    QTest::addColumn<DecimalFactor>("factor");
    QTest::addColumn<int>("value");
    QTest::addColumn<qint64>("product");
    // On paper this is 823, but the stored constant lies slightly below 8.23 and the rounded
    // product stays below 823, so truncation gives 822. Plain integer arithmetic, 823 * 100 / 100,
    // would give 823 and with it another key.
    QTest::newRow("8.23 x 100 falls short") << firstHalfFactor << 100 << qint64(822);
    QTest::newRow("8.23 x 200 falls short") << firstHalfFactor << 200 << qint64(1645);
    QTest::newRow("8.23 x 7") << firstHalfFactor << 7 << qint64(57);
    QTest::newRow("8.23 x 9999") << firstHalfFactor << 9999 << qint64(82291);
    QTest::newRow("8.23 x -100 toward zero") << firstHalfFactor << -100 << qint64(-822);
    QTest::newRow("8.23 x -999") << firstHalfFactor << -999 << qint64(-8221);
    QTest::newRow("2.37 x 600 falls short") << oddHalfFactor << 600 << qint64(1421);
    // 10046 is 9999 + 47, the greatest input from an odd second half; the even counterpart below
    // is 9998 + 86 = 10084.
    QTest::newRow("2.37 x 10046") << oddHalfFactor << 10046 << qint64(23809);
    QTest::newRow("4.49 x -600 falls short") << evenHalfFactor << -600 << qint64(-2693);
    QTest::newRow("4.49 x 10084") << evenHalfFactor << 10084 << qint64(45277);
    QTest::newRow("zero") << evenHalfFactor << 0 << qint64(0);
    QTest::newRow("exact 2.5 x 3") << DecimalFactor{250} << 3 << qint64(7);
}

void TestMatchKey::extendedProduct() {
    QFETCH(DecimalFactor, factor);
    QFETCH(int, value);
    QFETCH(qint64, product);
    QCOMPARE(qint64(extendedProductTruncated(value, factor)), product);
}

void TestMatchKey::extendedMatchesHardware() {
#if LDBL_MANT_DIG == 64
    // Here long double is the x87 format; the emulation must agree with it on
    // every product the derivation can form from halves a player can type.
    const auto hardware = [](int value, DecimalFactor factor) {
        const long double constant = static_cast<long double>(factor.hundredths) / 100.0L;
        // The volatile object makes the compiler store the product as a long double before the
        // cast, so what gets truncated is the product already rounded to 64 mantissa bits.
        volatile long double product = static_cast<long double>(value) * constant;
        return static_cast<qint64>(product);
    };
    for (DecimalFactor factor : {firstHalfFactor, oddHalfFactor, evenHalfFactor}) {
        const long double constant = static_cast<long double>(factor.hundredths) / 100.0L;
        int exponent = 0;
        const long double fraction = std::frexp(constant, &exponent);
        const ExtendedValue emulated = nearestExtended(factor);
        // frexp gives a fraction of at least 0.5 and below 1, so scaling by 2^64 yields an integer
        // with its top bit set; a 64-bit mantissa loses nothing on the way.
        QCOMPARE(emulated.mantissa, static_cast<quint64>(std::ldexp(fraction, 64)));
        // frexp places the leading bit just after the binary point, the emulation just before it.
        // 8.23 is 0.514375 x 2^4 to frexp, so the emulated exponent is 3.
        QCOMPARE(emulated.exponent, exponent - 1);
    }

    // Different halves can lead to the same input: 42 is lifted to 4423, the value a typed 4423
    // already has. The set keeps such products from being compared and counted twice.
    std::set<int> firstInputs;
    int compared = 0;
    for (int half = lowestHalf; half <= highestHalf; ++half) {
        const int rearranged = pair::rearrangedHalf(pair::liftedHalf(half));
        firstInputs.insert(rearranged);
        // Both offsets are tried on every half, although the derivation picks one by parity: 1235
        // gets 47, 2000 gets 86.
        const int odd = half + oddHalfOffset;
        const int even = half + evenHalfOffset;
        if (extendedProductTruncated(odd, oddHalfFactor) != hardware(odd, oddHalfFactor) ||
            extendedProductTruncated(even, evenHalfFactor) != hardware(even, evenHalfFactor))
            QFAIL(qPrintable(QString("second half %1 differs").arg(half)));
        compared += 2;
    }
    for (int value : firstInputs) {
        if (extendedProductTruncated(value, firstHalfFactor) != hardware(value, firstHalfFactor))
            QFAIL(qPrintable(QString("first half value %1 differs").arg(value)));
        ++compared;
    }
    qInfo("%d products agree with the x87 unit", compared);
#else
    QSKIP("long double is not the x87 80-bit format with this compiler");
#endif
}

void TestMatchKey::keyWorkedByHand_data() {
    QTest::addColumn<int>("player1Half");
    QTest::addColumn<int>("player2Half");
    QTest::addColumn<int>("key");
    // 42 -> 4423 -> "2434" -> 20031.82 -> 20031 -> cut 31;
    // 1235 odd -> 1282 x 2.37 = 3038.34 -> 3038; 31 + 3038.
    QTest::newRow("typed 0042") << 42 << 1235 << 3069;
    // 9999 -> 82291.77 -> cut 2291; 2000 even -> 2086 x 4.49 = 9366.14;
    // 2291 + 9366 = 11657 -> cut 1657.
    QTest::newRow("sum cut") << 9999 << 2000 << 1657;
    // 1000 -> "0100" -> 100 x 8.23 falls short to 822; 53 odd -> 100 x 2.37
    // falls short to 236, lifted by 6127 to 6363; 822 + 6363.
    QTest::newRow("short products") << 1000 << 53 << 7185;
    // -999 -> 3382 -> "8323" -> 68498.29 -> cut 8498; -999 odd -> -952 x 2.37
    // = -2256.24 -> -2256, lifted by 4381 to 2125; 8498 + 2125 = 10623 -> 623.
    QTest::newRow("negative halves") << -999 << -999 << 623;
}

// One pair of halves is worked from both ends: Player 1's ownHalf is Player 2's peerHalf, and the
// role has to undo that swap. Nothing is drawn here, so the generator needs no seed.
void TestMatchKey::keyWorkedByHand() {
    QFETCH(int, player1Half);
    QFETCH(int, player2Half);
    QFETCH(int, key);
    core::Random random;
    Exchange player1(random);
    player1.ownHalf = player1Half;
    player1.peerHalf = player2Half;
    player1.combineKey(Role::Player1);
    QCOMPARE(player1.key, key);
    QCOMPARE(player1.ownHalf, player1Half);
    QCOMPARE(player1.peerHalf, player2Half);
    Exchange player2(random);
    player2.ownHalf = player2Half;
    player2.peerHalf = player1Half;
    player2.combineKey(Role::Player2);
    QCOMPARE(player2.key, key);
}

void TestMatchKey::bothPlayersAgree() {
    core::Random random;
    random.seed(2024);
    Exchange player1(random);
    Exchange player2(random);
    std::set<int> keys;
    for (int round = 0; round < 20000; ++round) {
        player1.drawOwnHalf();
        // Player 2's half as drawn, or (every other round) as anything a
        // player could type, so Player 1's copy sees odd, even and negative
        // second halves.
        int player2Half = lowestHalf + random.below(highestHalf - lowestHalf + 1);
        if (round % 2 == 0) {
            player2.drawOwnHalf();
            player2Half = player2.ownHalf;
        }
        player2.ownHalf = player2Half;
        player1.peerHalf = player2Half;
        player2.peerHalf = player1.ownHalf;
        player1.combineKey(Role::Player1);
        player2.combineKey(Role::Player2);
        if (player1.key != player2.key)
            QFAIL(qPrintable(QString("halves %1, %2 gave keys %3 and %4")
                                 .arg(player2.peerHalf)
                                 .arg(player2Half)
                                 .arg(player1.key)
                                 .arg(player2.key)));
        QVERIFY(player1.key >= 0 && player1.key <= 9999);
        // 20,000 keys spread evenly over 10,000 values would hit about 8,650 different ones,
        // comfortably above the limit checked after the loop.
        keys.insert(player1.key);
    }
    // The keys are spread over the range, not bunched on a few values.
    QVERIFY2(keys.size() > 8000, qPrintable(QString::number(keys.size())));
}

// In the same role each copy takes its own half as the first, so the halves go in opposite ways
// and the keys normally differ. Equal halves or plain chance can still make them match, each about
// once in 10,000 rounds, so a few matches are allowed.
void TestMatchKey::sameRoleOnBothCopiesDisagrees() {
    core::Random random;
    random.seed(5);
    int agreeing = 0;
    for (int round = 0; round < 2000; ++round) {
        Exchange one(random);
        Exchange other(random);
        one.drawOwnHalf();
        other.drawOwnHalf();
        one.peerHalf = other.ownHalf;
        other.peerHalf = one.ownHalf;
        one.combineKey(Role::Player1);
        other.combineKey(Role::Player1);
        agreeing += one.key == other.key ? 1 : 0;
    }
    QVERIFY2(agreeing < 20, qPrintable(QString::number(agreeing)));
}

// Shares of at most 9999 add up to at most 19998, so a single cut brings the sum back to four
// digits. A negative share could make the key itself negative.
void TestMatchKey::everyTypableHalfGivesAShareInRange() {
    for (int half = lowestHalf; half <= highestHalf; ++half) {
        const int first = firstHalfShare(half);
        const int second = secondHalfShare(half);
        if (first < 0 || first > 9999 || second < 0 || second > 9999)
            QFAIL(
                qPrintable(QString("half %1 gave shares %2, %3").arg(half).arg(first).arg(second)));
    }
}

// Both values lie one step outside the accepted range. With the role changed between the calls,
// the bad peerHalf is the second half in one and the first in the other. A refused call must leave
// the earlier key standing.
void TestMatchKey::halvesBeyondTheBoxAreRefused() {
    core::Random random;
    Exchange player(random);
    player.ownHalf = 1234;
    player.key = 4321;
    player.peerHalf = 10000;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, player.combineKey(Role::Player1));
    player.peerHalf = -1000;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, player.combineKey(Role::Player2));
    QCOMPARE(player.ownHalf, 1234);
    QCOMPARE(player.key, 4321);
}

void TestMatchKey::ownHalfDraw() {
    // Every half is four digits, 1000 to 9999, and all of them come up about
    // equally often: a draw below 1000 is drawn again rather than lifted.
    core::Random random;
    random.seed(99);
    Exchange player(random);
    constexpr int draws = 90000;
    int lowest = 10000;
    int highest = 0;
    int previous = -1, repeats = 0;
    int perThousand[10] = {};
    for (int round = 0; round < draws; ++round) {
        player.drawOwnHalf();
        const int half = player.ownHalf;
        QVERIFY2(half >= 1000 && half <= 9999, qPrintable(QString::number(half)));
        lowest = std::min(lowest, half);
        highest = std::max(highest, half);
        // The range check above keeps the index within 1 to 9; slot 0 stays unused.
        ++perThousand[half / 1000];
        // Chance alone repeats a half about once in 9,000 draws, some 10 times here, well under
        // the limit of 40.
        repeats += half == previous ? 1 : 0;
        previous = half;
    }
    QVERIFY(lowest >= 1000 && lowest < 1010);
    QVERIFY(highest <= 9999 && highest > 9990);
    // 10,000 expected per thousand; a lifted or clamped draw would pile some
    // 11,000 extra halves on one of them.
    for (int thousand = 1; thousand <= 9; ++thousand)
        QVERIFY2(std::abs(perThousand[thousand] - draws / 9) < 600,
                 qPrintable(QStringLiteral("%1xxx: %2").arg(thousand).arg(perThousand[thousand])));
    // Each draw takes fresh values from the generator.
    QVERIFY2(repeats < 40, qPrintable(QString::number(repeats)));
}

void TestMatchKey::drawnHalvesStayTheSame_data() {
    // The first two halves drawn from a few seeds, produced once by this
    // program before its roles and moves became types: the draws take the
    // same values from the generator as they always did.
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("seed 1") << quint64(1) << 5665 << 7457;
    QTest::newRow("seed 2") << quint64(2) << 5911 << 7491;
    QTest::newRow("seed 12345") << quint64(12345) << 1330 << 2048;
    // The generator's first value from seed 10 is 333, below 1000: drawn again.
    QTest::newRow("seed 10, a draw below 1000 drawn again") << quint64(10) << 7343 << 1309;
}

// The second draw also shows how much the first one took from the generator: one value more or
// fewer would shift the sequence, even if the first half still matched.
void TestMatchKey::drawnHalvesStayTheSame() {
    QFETCH(quint64, seed);
    QFETCH(int, first);
    QFETCH(int, second);
    core::Random random;
    random.seed(seed);
    Exchange player(random);
    player.drawOwnHalf();
    QCOMPARE(player.ownHalf, first);
    player.drawOwnHalf();
    QCOMPARE(player.ownHalf, second);
}

QTEST_GUILESS_MAIN(TestMatchKey)
#include "test_matchkey.moc"
