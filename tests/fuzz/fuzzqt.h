// SPDX-License-Identifier: MIT
#pragma once

// What the fuzz targets that use Qt share: a scratch folder for the readers
// that take a file name, and the application object for those that make
// windows.

#include "fuzzcheck.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fuzzcheck {

inline std::string shown(const QString& text) {
    return shown(text.toStdString());
}

// A scratch folder for the whole run, removed at its end.
inline QTemporaryDir& scratchDir() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/knb-fuzz-XXXXXX"));
    if (!dir.isValid())
        fail(__FILE__, __LINE__, "no scratch folder: %s", qPrintable(dir.errorString()));
    return dir;
}

// Writes bytes to a file of the scratch folder, replacing what it held, and
// returns its full path.
inline QString writeScratchFile(const QString& name, const std::string& bytes) {
    const QString path = scratchDir().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        fail(__FILE__, __LINE__, "cannot write %s", qPrintable(path));
    return path;
}

// The application object of the window targets, on Qt's offscreen platform,
// made once for the whole run.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "knb-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace fuzzcheck
