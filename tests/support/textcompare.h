// SPDX-License-Identifier: MIT
#pragma once

// The core speaks UTF-8 std::string, the windows QString: QCOMPARE takes
// either against either, and names a std::string that differs.

#include <QString>
#include <QtTest>

#include <string>

namespace QTest {

template <> inline char* toString(const std::string& text) {
    return toString(QString::fromStdString(text));
}

inline bool qCompare(const QString& actual, const std::string& expected, const char* actualText,
                     const char* expectedText, const char* file, int line) {
    return qCompare(actual, QString::fromStdString(expected), actualText, expectedText, file, line);
}

inline bool qCompare(const std::string& actual, const QString& expected, const char* actualText,
                     const char* expectedText, const char* file, int line) {
    return qCompare(QString::fromStdString(actual), expected, actualText, expectedText, file, line);
}

} // namespace QTest
