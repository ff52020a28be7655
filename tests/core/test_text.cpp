// SPDX-License-Identifier: MIT
// The reading rule for typed and pasted text: UTF-8 counted in characters,
// the blanks, trimming, and what a box of a given length keeps.

#include "text.h"

#include <QtTest>

#include <string>

namespace {

// A character as UTF-8.
std::string utf8(char32_t code) {
    return QString::fromUcs4(&code, 1).toStdString();
}

const char32_t blanks[] = {0x00,   0x09,   0x0a,   0x0d,   0x1f,   0x20,   0x7f,
                           0xa0,   0x1680, 0x2000, 0x2007, 0x2009, 0x200a, 0x200b,
                           0x2028, 0x2029, 0x202f, 0x205f, 0x2060, 0x3000, 0xfeff};
// Letters and marks that look alike or sit next to the blanks, and stay.
const char32_t notBlanks[] = {'0',    '-',    '~',    0x80,   0xad,   0x410,  0x200c,
                              0x200d, 0x2010, 0x2030, 0x2061, 0x3001, 0xfefe, 0x1f600};

} // namespace

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void blanksAndOthers() {
        for (const char32_t c : blanks)
            QVERIFY2(core::isBlank(c), qPrintable(QString::number(c, 16)));
        for (const char32_t c : notBlanks)
            QVERIFY2(!core::isBlank(c), qPrintable(QString::number(c, 16)));
    }

    // Every blank goes at either end, as one or as many; inside, it stays.
    void trimEveryBlank() {
        for (const char32_t c : blanks) {
            const std::string b = utf8(c);
            QCOMPARE(core::trim(b + "1234" + b), std::string("1234"));
            QCOMPARE(core::trim(b + b + b + "12" + b + "34"), "12" + b + "34");
            QCOMPARE(core::trim(b + b), std::string());
        }
        for (const char32_t c : notBlanks) {
            const std::string t = utf8(c) + "12" + utf8(c);
            QCOMPARE(core::trim(t), t);
        }
    }

    // Lengths are characters, not bytes.
    void lengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::newRow("digits") << "12345678" << 8;
        QTest::newRow("Cyrillic") << "КАМЕНЬ   " << 9;
        QTest::newRow("no-break spaces") << "\u00a01234\u00a0" << 6;
        QTest::newRow("ideographic space") << "\u30001234" << 5;
        QTest::newRow("beyond the first plane") << "12\U0001F600" << 3;
        QTest::newRow("empty") << "" << 0;
    }
    void lengths() {
        QFETCH(QString, text);
        QFETCH(int, characters);
        const std::string bytes = text.toStdString();
        QCOMPARE(core::length(bytes), std::size_t(characters));
        QCOMPARE(QString::fromStdString(core::firstCharacters(bytes, 2)), text.left(2));
    }

    // Bytes that are no character count one each and are never blanks.
    void brokenBytes() {
        const std::string cut = std::string("12") + "\xe2\x80"; // a blank cut short
        QCOMPARE(core::length(cut), std::size_t(4));
        QCOMPARE(core::trim(cut), cut);
        const std::string overlong = "\xc0\xa0"
                                     "12";
        QCOMPARE(core::trim(overlong), overlong);
        const std::string surrogate = "\xed\xa0\x80"
                                      "12";
        QCOMPARE(core::trim(surrogate), surrogate);
        QCOMPARE(core::trim(std::string("\xff") + " 1 "), std::string("\xff") + " 1");
    }

    // What a box keeps: the text when it fits; without its blanks at the ends
    // when it does not, so that no digit is lost to the limit; and a text
    // still too long as it is, for the game to refuse.
    void fitToBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << " 1234" << 8 << " 1234";
        QTest::newRow("no-break spaces around a full number")
            << "\u00a012345678\u00a0" << 8 << "12345678";
        QTest::newRow("a line break after a full number") << "12345678\r\n" << 8 << "12345678";
        QTest::newRow("word joiners around a half") << "\u20604321\u2060" << 4 << "4321";
        QTest::newRow("one digit too many stays") << "123456789" << 8 << "123456789";
        QTest::newRow("Cyrillic counted as characters") << "абвгдежз" << 8 << "абвгдежз";
    }
    void fitToBox() {
        QFETCH(QString, typed);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(core::fitToBox(typed.toStdString(), std::size_t(limit))),
                 kept);
    }

    void fitToBoxHasAnEnd() {
        const std::string flood(100000, '7');
        QCOMPARE(core::fitToBox(flood, 8).size(), core::longestTyped);
    }
};

QTEST_GUILESS_MAIN(TextTest)
#include "test_text.moc"
