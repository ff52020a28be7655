// SPDX-License-Identifier: MIT
#include "datafolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace shared {

QStringList gameFiles(const QString& helpFile) {
    return {QStringLiteral("knb0.bmp"), QStringLiteral("knb1.bmp"), QStringLiteral("knb2.bmp"),
            QStringLiteral("knb3.bmp"), QStringLiteral("knb4.bmp"), helpFile};
}

QString installedDataFolder() {
    return QStringLiteral(KNB_DATA_FROM_PROGRAM);
}

QString dataFolder(const QStringList& files, const QString& programFolder) {
    // One file is enough, so a folder holding a single picture is chosen over the installed one.
    const auto holdsAny = [&files](const QDir& folder) {
        return std::any_of(files.begin(), files.end(), [&folder](const QString& name) {
            return QFileInfo::exists(folder.filePath(name));
        });
    };
    // An empty programFolder stops here, since QDir would take it for the current directory.
    if (holdsAny(QDir::current()) || programFolder.isEmpty())
        return QString();
    const QDir installed(QDir(programFolder).filePath(installedDataFolder()));
    if (!installed.exists() || !holdsAny(installed))
        return QString();
    // Folds the ".." away: a program in /usr/bin with "../share/knb" gives /usr/share/knb.
    return QDir::cleanPath(installed.absolutePath());
}

QString dataPath(const QString& folder, const QString& name) {
    // A bare name is resolved against the current directory at the time the file is opened.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace shared
