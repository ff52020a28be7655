// SPDX-License-Identifier: MIT
#include "codec.h"
#include "coreerrors.h"
#include "digitstrings.h"
#include "random.h"

#include <QtTest>

#include <cstdio>
#include <string>

namespace {

// Takes the lowest bit first and puts each new one in front: 6 gives 0, then 10, then 110. Zero
// needs its own case, as the loop would leave the text empty.
std::string binaryOf(quint64 value) {
    if (value == 0)
        return "0";
    std::string bits;
    for (; value != 0; value /= 2)
        bits.insert(0, 1, value % 2 ? '1' : '0');
    return bits;
}

// Zero gives "0" here, while pair::binaryToOctal gives an empty text for it, so the two agree on
// nonzero values only.
std::string octalOf(quint64 value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llo", static_cast<unsigned long long>(value));
    return text;
}

// Turns 007 into 7 and 000 into an empty text, the form in which binaryToDecimal and addDecimal
// return zero.
std::string stripped(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// big − small by borrowing, written apart from the library's carrying
// addition so that it can check it; both are digit texts, big >= small.
std::string difference(const std::string& big, const std::string& small) {
    std::string result = big;
    int borrow = 0;
    // Works from the last digit to the first. For 12 - 7 the units give -5, stored as 5 with a
    // borrow, and the tens give 0, so 05 is stripped to 5. If small is longer than big, its extra
    // digits can only be leading zeros and are not read.
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::size_t at = result.size() - 1 - i;
        int d = (result[at] - '0') - borrow -
                (i < small.size() ? small[small.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        result[at] = static_cast<char>('0' + d + 10 * borrow);
    }
    // A borrow left at the end means big was smaller after all. The word returned matches no digit
    // text, so the comparison in the test fails.
    return borrow == 0 ? stripped(result) : std::string("negative");
}

// The first digit may be 0, so operands with leading zeros, or made up of zeros, are tried as
// well.
std::string randomDigits(core::Random& random, int length) {
    std::string digits;
    for (int i = 0; i < length; ++i)
        digits.push_back(static_cast<char>('0' + random.below(10)));
    return digits;
}

} // namespace

class TestDigitStrings : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills the table for the slot of the same name. The tests share no fields and
    // can run singly.
    void decimalToBinary_data();
    void decimalToBinary();
    void resultsDoNotDependOnEarlierCalls();
    void decimalToBinaryRefusesNonNumbers_data();
    void decimalToBinaryRefusesNonNumbers();
    void binaryToOctal_data();
    void binaryToOctal();
    void octalToBinary_data();
    void octalToBinary();
    void binaryToDecimal_data();
    void binaryToDecimal();
    void addDecimal_data();
    void addDecimal();
    void addDecimalLongOperands();
    void addDecimalRefusesNonDigits();
    void everyPlainNumberRoundTrips();
    void longNumbersRoundTrip();
};

void TestDigitStrings::decimalToBinary_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bits");
    const auto row = [](const char* name, const char* input, const std::string& bits) {
        QTest::newRow(name) << QString(input) << QString::fromStdString(bits);
    };
    // Zero keeps one digit in this direction. binaryToDecimal, going back, returns an empty text
    // for it.
    row("zero", "0", "0");
    row("one", "1", "1");
    row("two", "2", "10");
    row("three", "3", "11");
    row("five", "5", "101");
    row("blanks around", "  6\t", "110");
    row("leading zeros", "007", "111");
    row("zeros only", "000", "0");
    row("2^22", "4194304", "1" + std::string(22, '0'));
    // 3,200,000 lies between 2^21 and 2^22, hence 22 bits, while 7,899,999 lies between 2^22 and
    // 2^23, hence 23.
    row("smallest plain number, 22 bits", "3200000", binaryOf(3200000));
    row("largest plain number, 23 bits", "7899999", binaryOf(7899999));
    row("largest 32-bit", "2147483647", std::string(31, '1'));
    row("2^31", "2147483648", "1" + std::string(31, '0'));
    row("2^64 - 1", "18446744073709551615", std::string(64, '1'));
    // One more than an unsigned 64-bit integer can hold, so the conversion has to work on the
    // digits and not through a built-in type.
    row("2^64", "18446744073709551616", "1" + std::string(64, '0'));
}

void TestDigitStrings::decimalToBinary() {
    QFETCH(QString, input);
    QFETCH(QString, bits);
    QCOMPARE(QString::fromStdString(pair::decimalToBinary(input.toStdString())), bits);
}

// Each conversion's result depends on its input alone: the same in a run of
// mixed calls, in either order, as written out here.
void TestDigitStrings::resultsDoNotDependOnEarlierCalls() {
    struct Call {
        // The four conversions have the same signature, so one table can mix them.
        std::string (*routine)(const std::string&);
        const char* input;
        std::string result;
    };
    const Call calls[] = {{&pair::decimalToBinary, "5", "101"},
                          {&pair::decimalToBinary, "4194304", "1" + std::string(22, '0')},
                          {&pair::binaryToOctal, "1011011", "133"},
                          {&pair::octalToBinary, "7051", "111000101001"},
                          {&pair::binaryToDecimal, "101", "5"},
                          {&pair::binaryToDecimal, "000", ""},
                          {&pair::binaryToDecimal, "110100111011", "3387"},
                          {&pair::decimalToBinary, "7899999", binaryOf(7899999)}};
    for (const Call& call : calls)
        QCOMPARE(call.routine(call.input), call.result);
    // Going back through the table gives the calls different predecessors: binaryToDecimal("000")
    // first follows "101", then "110100111011". Digits left over from an earlier call would show
    // in one of the passes.
    for (auto call = std::rbegin(calls); call != std::rend(calls); ++call)
        QCOMPARE(call->routine(call->input), call->result);
}

void TestDigitStrings::decimalToBinaryRefusesNonNumbers_data() {
    QTest::addColumn<QString>("input");
    // Blanks are accepted around a number but not inside it, and a sign is refused even where the
    // value would fit. The quotes in the row name keep the empty and blank inputs visible.
    for (const char* input : {"", "   ", "12a", "-5", "+5", "1 2"})
        QTest::addRow("'%s'", input) << QString(input);
}

void TestDigitStrings::decimalToBinaryRefusesNonNumbers() {
    QFETCH(QString, input);
    QVERIFY_THROWS_EXCEPTION(core::ConversionError, pair::decimalToBinary(input.toStdString()));
}

void TestDigitStrings::binaryToOctal_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("octal");
    const auto row = [](const char* name, const std::string& bits, const std::string& octal) {
        QTest::newRow(name) << QString::fromStdString(bits) << QString::fromStdString(octal);
    };
    row("101", "101", "5");
    row("0101", "0101", "5");
    // Leading zero groups are dropped, so nothing remains of zero.
    row("000", "000", "");
    row("empty", "", "");
    // Groups of three are counted from the right: 1 and 000 give 10. Counting from the left would
    // give 100 and 0 instead.
    row("1000", "1000", "10");
    row("nine ones", "111111111", "777");
    row("2^22", "1" + std::string(22, '0'), "20000000");
    row("smallest plain number", binaryOf(3200000), octalOf(3200000));
    row("largest plain number", binaryOf(7899999), octalOf(7899999));
    // From the right the groups are 101 and then a 1 with a blank. The second is ignored as a
    // whole, its 1 included.
    row("group with a blank adds nothing", "1 101", "5");
}

void TestDigitStrings::binaryToOctal() {
    QFETCH(QString, bits);
    QFETCH(QString, octal);
    QCOMPARE(QString::fromStdString(pair::binaryToOctal(bits.toStdString())), octal);
}

void TestDigitStrings::octalToBinary_data() {
    QTest::addColumn<QString>("octal");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("groups");
    const auto row = [](const char* name, const std::string& octal, const std::string& bits,
                        const std::string& groups) {
        QTest::newRow(name) << QString::fromStdString(octal) << QString::fromStdString(bits)
                            << QString::fromStdString(groups);
    };
    row("5", "5", "101", "101");
    // The groups column is for octalDigitsToBits, which writes three bits for each digit: 17
    // becomes 001 and 111. octalToBinary drops the zeros in front.
    row("17 keeps zeros in its groups", "17", "1111", "001111");
    row("zero", "0", "", "000");
    row("eight zeros", "00000000", "", std::string(24, '0'));
    // The codec meets this when a received number is smaller than the key: the difference is
    // negative and its sign is passed over.
    row("minus skipped", "-7", "111", "111");
    row("blanks and 8, 9 skipped", " 3 89", "11", "011");
    row("empty", "", "", "");
    // Eight octal digits make 24 bits and the number needs 22, so two zeros stand in front of the
    // groups.
    row("smallest plain number", octalOf(3200000), binaryOf(3200000), "00" + binaryOf(3200000));
}

void TestDigitStrings::octalToBinary() {
    QFETCH(QString, octal);
    QFETCH(QString, bits);
    QFETCH(QString, groups);
    QCOMPARE(QString::fromStdString(pair::octalToBinary(octal.toStdString())), bits);
    QCOMPARE(QString::fromStdString(pair::octalDigitsToBits(octal.toStdString())), groups);
}

void TestDigitStrings::binaryToDecimal_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("decimal");
    const auto row = [](const char* name, const std::string& bits, const std::string& decimal) {
        QTest::newRow(name) << QString::fromStdString(bits) << QString::fromStdString(decimal);
    };
    row("111", "111", "7");
    row("2^23", "1" + std::string(23, '0'), "8388608");
    row("empty", "", "");
    row("zero", "0", "");
    row("zeros", "0000", "");
    // Outer blanks are trimmed, unlike other characters, which the row for 1x0 shows being read as
    // one bits.
    row("blanks around", " 101 ", "5");
    row("leading zeros", "0001010", "10");
    // Read as 110: 4 + 2 + 0 = 6. Input is not checked here, in contrast to decimalToBinary, which
    // throws for anything that is not a number.
    row("any other character is a one bit", "1x0", "6");
    row("24 ones", std::string(24, '1'), "16777215");
    row("31 ones", std::string(31, '1'), "2147483647");
    row("2^31", "1" + std::string(31, '0'), "2147483648");
    row("64 ones", std::string(64, '1'), "18446744073709551615");
    // Far beyond 64 bits, so the decimal text must be built up by addition on digits.
    row("2^100", "1" + std::string(100, '0'), "1267650600228229401496703205376");
}

void TestDigitStrings::binaryToDecimal() {
    QFETCH(QString, bits);
    QFETCH(QString, decimal);
    QCOMPARE(QString::fromStdString(pair::binaryToDecimal(bits.toStdString())), decimal);
}

void TestDigitStrings::addDecimal_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sum");
    const auto row = [](const char* name, const char* first, const char* second, const char* sum) {
        QTest::newRow(name) << QString(first) << QString(second) << QString(sum);
    };
    row("leading zero", "05", "7", "12");
    row("blanks around", " 42 ", "8", "50");
    row("blanks on both", "\t9 ", "  1", "10");
    row("empty second", "5", "", "5");
    row("both empty", "", "", "");
    // A sum of zero comes back empty, the same as for two empty operands, so callers cannot tell
    // these cases apart.
    row("zero and zero", "0", "0", "");
    row("zeros of both lengths", "0000", "0012", "12");
    row("nine nines", "999999999", "999999999", "1999999998");
    // 8,388,608 is 2^23 and 8,388,607 is the sum of all lower powers, so together they make the
    // value of 24 one bits.
    row("binaryToDecimal's largest", "08388608", "08388607", "16777215");
    row("ten digits, above 32 bits", "9999999999", "9999999999", "19999999998");
    // Twenty nines plus one: the carry has to pass through every digit and add a new one in front.
    row("carry through a zero chunk", "99999999999999999999", "1", "100000000000000000000");
}

void TestDigitStrings::addDecimal() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sum);
    QCOMPARE(QString::fromStdString(pair::addDecimal(first.toStdString(), second.toStdString())),
             sum);
    // The operands are swapped as well, so differing lengths are tried with the longer one on
    // either side.
    QCOMPARE(QString::fromStdString(pair::addDecimal(second.toStdString(), first.toStdString())),
             sum);
}

void TestDigitStrings::addDecimalLongOperands() {
    core::Random random;
    random.seed(31);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 1 to 120 digits. The two draws stand in separate statements, which
        // keeps their order, and so the test data, fixed for the seed.
        const std::string a = randomDigits(random, 1 + random.below(120));
        const std::string b = randomDigits(random, 1 + random.below(120));
        const std::string sum = pair::addDecimal(a, b);
        QVERIFY2(sum.empty() || sum[0] != '0', sum.c_str());
        // Taking b away from the sum must leave a without its leading zeros. For 05 and 7 the sum
        // is 12, and 12 - 7 gives 5.
        QCOMPARE(difference(sum.empty() ? "0" : sum, b), stripped(a));
    }
}

void TestDigitStrings::addDecimalRefusesNonDigits() {
    // The bad character is tried in each operand, and a minus sign counts as one, so negative
    // numbers cannot be added.
    QVERIFY_THROWS_EXCEPTION(core::ConversionError, pair::addDecimal("12x", "1"));
    QVERIFY_THROWS_EXCEPTION(core::ConversionError, pair::addDecimal("1", "-1"));
}

void TestDigitStrings::everyPlainNumberRoundTrips() {
    // The plain numbers the codec builds: every body with its checksum, for
    // both senders. Each is written out and read back as the codec does.
    for (int tag = 2; tag <= 3; ++tag) {
        for (int body = 0; body < 100000; ++body) {
            // Leading zeros missing from the body's text do not change its digit sum: 749 and
            // 00749 both give 20.
            const int checksum = pair::digitSum(std::to_string(body)) + tag;
            // The lowest case is body 0 with tag 2, giving 3,200,000. The highest is body 99999
            // with tag 3: 45 + 3 = 48 gives 7,899,999.
            const int plain = 3000000 + checksum * 100000 + body;
            const std::string bits = pair::decimalToBinary(std::to_string(plain));
            const std::size_t bitCount = bits.size();
            if (bitCount != 22 && bitCount != 23)
                QFAIL(qPrintable(QString("%1 has %2 bits").arg(plain).arg(bitCount)));
            const std::string octal = pair::binaryToOctal(bits);
            // Besides agreeing with the C library, the octal text must have eight digits beginning
            // with 1, 2 or 3. The fixed length of messages rests on this.
            if (octal != octalOf(static_cast<quint64>(plain)) || octal.size() != 8 ||
                octal[0] < '1' || octal[0] > '3')
                QFAIL(qPrintable(QString("%1 gave octal %2").arg(plain).arg(octal.c_str())));
            const std::string back = pair::binaryToDecimal(pair::octalToBinary(octal));
            if (back != std::to_string(plain))
                QFAIL(qPrintable(QString("%1 came back as %2").arg(plain).arg(back.c_str())));
        }
    }
}

void TestDigitStrings::longNumbersRoundTrip() {
    core::Random random;
    random.seed(77);
    for (int round = 0; round < 300; ++round) {
        // Up to 60 digits, about 200 bits, well past the seven digits the codec itself uses.
        const std::string decimal = randomDigits(random, 1 + random.below(60));
        const std::string bits = pair::decimalToBinary(decimal);
        // A number made up of zeros gives "0" from decimalToBinary but returns from octal as an
        // empty text, so the expected side is stripped too.
        QCOMPARE(pair::octalToBinary(pair::binaryToOctal(bits)), stripped(bits));
        QCOMPARE(pair::binaryToDecimal(bits), stripped(decimal));
    }
}

// Needs no GUI. The moc output has to follow the class definition, since Q_OBJECT is used in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestDigitStrings)
#include "test_digitstrings.moc"
