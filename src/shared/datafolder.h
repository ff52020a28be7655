// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace shared {

// The files a game reads: the five pictures and its help text.
QStringList gameFiles(const QString& helpFile);

// Where a game reads its files from. The current directory (the empty text)
// whenever it holds any of them, so that a player's own pictures or help text
// in a folder win, and a file missing there is reported as missing there.
// Otherwise the installed data folder, found relative to the folder of the
// running program, when it holds any of them; else the current directory
// again, so that the files are reported missing where the player started.
QString dataFolder(const QStringList& files, const QString& programFolder);

// The installed data folder relative to the program's folder, as the build
// installs it ("../share/knb").
QString installedDataFolder();

// A file of the game within a folder from dataFolder().
QString dataPath(const QString& folder, const QString& name);

} // namespace shared
