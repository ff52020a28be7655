// SPDX-License-Identifier: MIT
#include "codec.h"
#include "digitstrings.h"
#include "errors.h"
#include "random.h"

#include <QtTest>

#include <cstdio>
#include <string>

using pair::DigitStrings;

namespace {

std::string binaryOf(quint64 value) {
    if (value == 0)
        return "0";
    std::string bits;
    for (; value != 0; value /= 2)
        bits.insert(0, 1, value % 2 ? '1' : '0');
    return bits;
}

std::string octalOf(quint64 value) {
    char text[32];
    std::snprintf(text, sizeof text, "%llo", static_cast<unsigned long long>(value));
    return text;
}

std::string stripped(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// big − small by borrowing, written apart from the library's carrying
// addition so that it can check it; both are digit texts, big >= small.
std::string difference(const std::string& big, const std::string& small) {
    std::string result = big;
    int borrow = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const std::size_t at = result.size() - 1 - i;
        int d = (result[at] - '0') - borrow -
                (i < small.size() ? small[small.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        result[at] = static_cast<char>('0' + d + 10 * borrow);
    }
    return borrow == 0 ? stripped(result) : std::string("negative");
}

std::string randomDigits(toolkit::Random& random, int length) {
    std::string digits;
    for (int i = 0; i < length; ++i)
        digits.push_back(static_cast<char>('0' + random.below(10)));
    return digits;
}

} // namespace

class TestDigitStrings : public QObject {
    Q_OBJECT

private slots:
    void sodin3_data();
    void sodin3();
    void scratchDoesNotCarryOver();
    void sodin3RefusesNonNumbers_data();
    void sodin3RefusesNonNumbers();
    void sp2v8_data();
    void sp2v8();
    void sp8v2_data();
    void sp8v2();
    void sdva3_data();
    void sdva3();
    void sadd5_data();
    void sadd5();
    void sadd5LongOperands();
    void sadd5RefusesNonDigits();
    void everyPlainNumberRoundTrips();
    void longNumbersRoundTrip();
};

void TestDigitStrings::sodin3_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bits");
    const auto row = [](const char* name, const char* input, const std::string& bits) {
        QTest::newRow(name) << QString(input) << QString::fromStdString(bits);
    };
    row("zero", "0", "0");
    row("one", "1", "1");
    row("two", "2", "10");
    row("three", "3", "11");
    row("five", "5", "101");
    row("blanks around", "  6\t", "110");
    row("leading zeros", "007", "111");
    row("zeros only", "000", "0");
    row("2^22", "4194304", "1" + std::string(22, '0'));
    row("smallest plain number, 22 bits", "3200000", binaryOf(3200000));
    row("largest plain number, 23 bits", "7899999", binaryOf(7899999));
    row("largest 32-bit", "2147483647", std::string(31, '1'));
    row("2^31", "2147483648", "1" + std::string(31, '0'));
    row("2^64 - 1", "18446744073709551615", std::string(64, '1'));
    row("2^64", "18446744073709551616", "1" + std::string(64, '0'));
}

void TestDigitStrings::sodin3() {
    QFETCH(QString, input);
    QFETCH(QString, bits);
    DigitStrings d;
    d.convText = input.toStdString();
    d.sodin3();
    QCOMPARE(QString::fromStdString(d.workText), bits);
    QCOMPARE(QString::fromStdString(d.convText), bits);
}

// The conversions leave working values in addText and sumText; nothing may
// depend on them. Each result is the same whatever those texts held before,
// from a fresh set of texts or after other conversions.
void TestDigitStrings::scratchDoesNotCarryOver() {
    const auto results = [](DigitStrings& d, void (DigitStrings::*routine)(),
                            const std::string& input) {
        d.convText = input;
        (d.*routine)();
        return d.convText + "|" + d.workText;
    };
    const std::pair<void (DigitStrings::*)(), const char*> calls[] = {
        {&DigitStrings::sodin3, "5"},           {&DigitStrings::sodin3, "4194304"},
        {&DigitStrings::sp2v8, "1011011"},      {&DigitStrings::sp8v2, "7051"},
        {&DigitStrings::sdva3, "101"},          {&DigitStrings::sdva3, "000"},
        {&DigitStrings::sdva3, "110100111011"}, {&DigitStrings::sodin3, "7899999"}};
    DigitStrings used;
    for (const auto& [routine, input] : calls) {
        DigitStrings fresh;
        const std::string expected = results(fresh, routine, input);
        used.addText = "987";
        used.sumText = "x";
        QCOMPARE(results(used, routine, input), expected);
    }
}

void TestDigitStrings::sodin3RefusesNonNumbers_data() {
    QTest::addColumn<QString>("input");
    for (const char* input : {"", "   ", "12a", "-5", "+5", "1 2"})
        QTest::addRow("'%s'", input) << QString(input);
}

void TestDigitStrings::sodin3RefusesNonNumbers() {
    QFETCH(QString, input);
    DigitStrings d;
    d.convText = input.toStdString();
    d.workText = "kept";
    QVERIFY_THROWS_EXCEPTION(toolkit::ConversionError, d.sodin3());
    QCOMPARE(d.workText, std::string("kept"));
}

void TestDigitStrings::sp2v8_data() {
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("octal");
    const auto row = [](const char* name, const std::string& bits, const std::string& octal) {
        QTest::newRow(name) << QString::fromStdString(bits) << QString::fromStdString(octal);
    };
    row("101", "101", "5");
    row("0101", "0101", "5");
    row("000", "000", "");
    row("empty", "", "");
    row("1000", "1000", "10");
    row("nine ones", "111111111", "777");
    row("2^22", "1" + std::string(22, '0'), "20000000");
    row("smallest plain number", binaryOf(3200000), octalOf(3200000));
    row("largest plain number", binaryOf(7899999), octalOf(7899999));
    row("group with a blank adds nothing", "1 101", "5");
}

void TestDigitStrings::sp2v8() {
    QFETCH(QString, bits);
    QFETCH(QString, octal);
    DigitStrings d;
    d.convText = bits.toStdString();
    d.sp2v8();
    QCOMPARE(QString::fromStdString(d.workText), octal);
    QCOMPARE(QString::fromStdString(d.convText), octal);
}

void TestDigitStrings::sp8v2_data() {
    QTest::addColumn<QString>("octal");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("convAfter");
    const auto row = [](const char* name, const std::string& octal, const std::string& bits,
                        const std::string& convAfter) {
        QTest::newRow(name) << QString::fromStdString(octal) << QString::fromStdString(bits)
                            << QString::fromStdString(convAfter);
    };
    row("5", "5", "101", "101");
    row("17 keeps zeros in convText", "17", "1111", "001111");
    row("zero", "0", "", "000");
    row("eight zeros", "00000000", "", std::string(24, '0'));
    row("minus skipped", "-7", "111", "111");
    row("blanks and 8, 9 skipped", " 3 89", "11", "011");
    row("empty", "", "", "");
    row("smallest plain number", octalOf(3200000), binaryOf(3200000), "00" + binaryOf(3200000));
}

void TestDigitStrings::sp8v2() {
    QFETCH(QString, octal);
    QFETCH(QString, bits);
    QFETCH(QString, convAfter);
    DigitStrings d;
    d.convText = octal.toStdString();
    d.sp8v2();
    QCOMPARE(QString::fromStdString(d.workText), bits);
    QCOMPARE(QString::fromStdString(d.convText), convAfter);
}

void TestDigitStrings::sdva3_data() {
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
    row("blanks around", " 101 ", "5");
    row("leading zeros", "0001010", "10");
    row("24 ones", std::string(24, '1'), "16777215");
    row("31 ones", std::string(31, '1'), "2147483647");
    row("2^31", "1" + std::string(31, '0'), "2147483648");
    row("64 ones", std::string(64, '1'), "18446744073709551615");
    row("2^100", "1" + std::string(100, '0'), "1267650600228229401496703205376");
}

void TestDigitStrings::sdva3() {
    QFETCH(QString, bits);
    QFETCH(QString, decimal);
    DigitStrings d;
    d.convText = bits.toStdString();
    d.sdva3();
    QCOMPARE(QString::fromStdString(d.workText), decimal);
    QCOMPARE(QString::fromStdString(d.convText), decimal);
}

void TestDigitStrings::sadd5_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("firstAfter");
    QTest::addColumn<QString>("secondAfter");
    // The operands are left trimmed, so the row gives them once more.
    const auto row = [](const char* name, const char* first, const char* second, const char* sum,
                        const char* firstAfter, const char* secondAfter) {
        QTest::newRow(name) << QString(first) << QString(second) << QString(sum)
                            << QString(firstAfter) << QString(secondAfter);
    };
    row("leading zero", "05", "7", "12", "05", "7");
    row("blanks around", " 42 ", "8", "50", "42", "8");
    row("blanks on both", "\t9 ", "  1", "10", "9", "1");
    row("empty second", "5", "", "5", "5", "");
    row("both empty", "", "", "", "", "");
    row("zero and zero", "0", "0", "", "0", "0");
    row("zeros of both lengths", "0000", "0012", "12", "0000", "0012");
    row("nine nines", "999999999", "999999999", "1999999998", "999999999", "999999999");
    row("sdva3's largest", "08388608", "08388607", "16777215", "08388608", "08388607");
    row("ten digits, above 32 bits", "9999999999", "9999999999", "19999999998", "9999999999",
        "9999999999");
    row("carry through a zero chunk", "99999999999999999999", "1", "100000000000000000000",
        "99999999999999999999", "1");
}

void TestDigitStrings::sadd5() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sum);
    QFETCH(QString, firstAfter);
    QFETCH(QString, secondAfter);
    DigitStrings d;
    d.convText = first.toStdString();
    d.addText = second.toStdString();
    d.workText = "untouched";
    d.sadd5_();
    QCOMPARE(QString::fromStdString(d.sumText), sum);
    QCOMPARE(QString::fromStdString(d.convText), firstAfter);
    QCOMPARE(QString::fromStdString(d.addText), secondAfter);
    QCOMPARE(d.workText, std::string("untouched"));
}

void TestDigitStrings::sadd5LongOperands() {
    toolkit::Random random;
    random.seed(31);
    for (int round = 0; round < 2000; ++round) {
        const std::string a = randomDigits(random, 1 + random.below(120));
        const std::string b = randomDigits(random, 1 + random.below(120));
        DigitStrings d;
        d.convText = a;
        d.addText = b;
        d.sadd5_();
        const std::string sum = d.sumText;
        QVERIFY2(sum.empty() || sum[0] != '0', sum.c_str());
        QCOMPARE(difference(sum.empty() ? "0" : sum, b), stripped(a));
    }
}

void TestDigitStrings::sadd5RefusesNonDigits() {
    DigitStrings d;
    d.convText = "12x";
    d.addText = "1";
    QVERIFY_THROWS_EXCEPTION(toolkit::ConversionError, d.sadd5_());
    d.convText = "1";
    d.addText = "-1";
    QVERIFY_THROWS_EXCEPTION(toolkit::ConversionError, d.sadd5_());
}

void TestDigitStrings::everyPlainNumberRoundTrips() {
    // The plain numbers the codec builds: every body with its checksum, for
    // both senders. Each is written out and read back as the codec does.
    DigitStrings d;
    for (int tag = 2; tag <= 3; ++tag) {
        for (int body = 0; body < 100000; ++body) {
            const int checksum = pair::digitSum(std::to_string(body)) + tag;
            const int plain = 3000000 + checksum * 100000 + body;
            d.convText = std::to_string(plain);
            d.sodin3();
            const std::size_t bitCount = d.workText.size();
            if (bitCount != 22 && bitCount != 23)
                QFAIL(qPrintable(QString("%1 has %2 bits").arg(plain).arg(bitCount)));
            d.convText = d.workText;
            d.sp2v8();
            const std::string octal = d.workText;
            if (octal != octalOf(static_cast<quint64>(plain)) || octal.size() != 8 ||
                octal[0] < '1' || octal[0] > '3')
                QFAIL(qPrintable(QString("%1 gave octal %2").arg(plain).arg(octal.c_str())));
            d.convText = octal;
            d.sp8v2();
            d.convText = d.workText;
            d.sdva3();
            if (d.workText != std::to_string(plain))
                QFAIL(qPrintable(QString("%1 came back as %2").arg(plain).arg(d.workText.c_str())));
        }
    }
}

void TestDigitStrings::longNumbersRoundTrip() {
    toolkit::Random random;
    random.seed(77);
    DigitStrings d;
    for (int round = 0; round < 300; ++round) {
        const std::string decimal = randomDigits(random, 1 + random.below(60));
        d.convText = decimal;
        d.sodin3();
        const std::string bits = d.workText;
        d.convText = bits;
        d.sp2v8();
        d.convText = d.workText;
        d.sp8v2();
        QCOMPARE(d.workText, stripped(bits));
        d.convText = bits;
        d.sdva3();
        QCOMPARE(d.workText, stripped(decimal));
    }
}

QTEST_GUILESS_MAIN(TestDigitStrings)
#include "test_digitstrings.moc"
