// SPDX-License-Identifier: MIT
#include "qtconv.h"

namespace toolkit {

int strToInt(const QString& text) {
    return strToInt(text.toStdString());
}

QString intToQString(int value) {
    return QString::number(value);
}

QString trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace toolkit
