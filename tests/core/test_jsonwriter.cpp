// SPDX-License-Identifier: MIT
// The JSON the game writes by hand reads back, through the JSON library,
// as exactly what was written: every text, whatever its characters.

#include "jsonwriter.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include <string>

// Checks the JSON writer from two sides: a table of texts is written and parsed back in both
// layouts, and one small nested object is compared character by character. Parsing alone would
// accept any spacing, so the second check is what pins down the indentation. Each table row holds
// the text written and the text expected back, which differ only where the input is not valid
// UTF-8.
class JsonWriterTest : public QObject {
    Q_OBJECT

private slots:
    void textsReadBack_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("read");
        std::string controls;
        // Starts at the zero byte, so the text must travel with its length; a plain C string would
        // end before its first character.
        for (char c = 0; c < 0x20; ++c)
            controls += c;
        QTest::newRow("plain") << QByteArray("12345678") << QByteArray("12345678");
        QTest::newRow("quotes and backslashes")
            << QByteArray("a\"b\\c\"") << QByteArray("a\"b\\c\"");
        QTest::newRow("every control character")
            << QByteArray::fromStdString(controls) << QByteArray::fromStdString(controls);
        QTest::newRow("DEL and Cyrillic") << QByteArray("\x7f"
                                                        "КАМЕНЬ")
                                          << QByteArray("\x7f"
                                                        "КАМЕНЬ");
        QTest::newRow("no-break space and emoji") << QByteArray("\xc2\xa0"
                                                                "\xf0\x9f\x98\x80")
                                                  << QByteArray("\xc2\xa0"
                                                                "\xf0\x9f\x98\x80");
        // Each stray byte comes back as its own U+FFFD (ef bf bd): one for ff, two for the cut-off
        // e2 80. The literals are split because \xff2 would be read as a single escape.
        QTest::newRow("bytes that are no character") << QByteArray("1\xff"
                                                                   "2\xe2\x80")
                                                     << QByteArray("1\xef\xbf\xbd"
                                                                   "2\xef\xbf\xbd\xef\xbf\xbd");
    }
    void textsReadBack() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, read);
        for (const bool indented : {false, true}) {
            core::JsonWriter writer(indented);
            // The other fields surround the text with a number, a flag and a nested object, so a
            // badly escaped text would also disturb its neighbours. The number is the lowest
            // 32-bit integer.
            const std::string json = writer.text("t", text.toStdString())
                                         .number("n", -2147483648LL)
                                         .flag("f", true)
                                         .json("o", writer.nested().text("inner", "x").done())
                                         .done();
            // With exceptions turned off, a parse error gives a discarded value, and the check
            // below can then print the offending JSON.
            const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
            QVERIFY2(!parsed.is_discarded(), json.c_str());
            QCOMPARE(QByteArray::fromStdString(parsed.at("t").get<std::string>()), read);
            QCOMPARE(parsed.at("n").get<long long>(), -2147483648LL);
            QCOMPARE(parsed.at("f").get<bool>(), true);
            QCOMPARE(parsed.at("o").at("inner").get<std::string>(), std::string("x"));
        }
    }

    // Indented by four blanks a level, one field a line.
    void indentation() {
        core::JsonWriter writer(true);
        // The nested object is finished first and handed over as text. Its field is expected at
        // eight blanks and its closing brace at four, one level inside the outer object.
        const std::string inner = writer.nested().number("b", 1).done();
        QCOMPARE(QString::fromStdString(writer.json("a", inner).text("c", "d").done()),
                 QStringLiteral("{\n    \"a\": {\n        \"b\": 1\n    },\n    \"c\": \"d\"\n}"));
        // An object without fields stays on one line, with no blank between the braces.
        QCOMPARE(core::JsonWriter().done(), std::string("{}"));
    }
};

QTEST_GUILESS_MAIN(JsonWriterTest)
#include "test_jsonwriter.moc"
