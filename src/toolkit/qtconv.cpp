// SPDX-License-Identifier: MIT
#include "qtconv.h"

#include "text.h"

namespace toolkit {
namespace {

// The character that starts at unit i (a lone surrogate stands for itself,
// which is no blank).
char32_t characterAt(const QString& text, qsizetype i, qsizetype& units) {
    const QChar c = text[i];
    // A character beyond U+FFFF takes two units, as U+1F600 is D83D DE00; units tells the caller
    // how far to step.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    units = 1;
    return c.unicode();
}

char32_t characterBefore(const QString& text, qsizetype end, qsizetype& units) {
    const QChar c = text[end - 1];
    // end is one past the character and must be at least 1, which the loop in trim ensures.
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(text[end - 2], c);
    }
    units = 1;
    return c.unicode();
}

} // namespace

int strToInt(const QString& text) {
    return core::strToInt(fromQString(text));
}

QString intToQString(int value) {
    return QString::number(value);
}

QString trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    qsizetype units = 0;
    // For "  42 " begin stops at 2 and end at 4, so two units are kept. In an all-blank text begin
    // reaches end, the second loop does not run and the result is empty.
    while (begin < end && core::isBlank(characterAt(text, begin, units)))
        begin += units;
    while (end > begin && core::isBlank(characterBefore(text, end, units)))
        end -= units;
    return text.mid(begin, end - begin);
}

} // namespace toolkit
