// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

namespace pair {

// The saved match as a versioned JSON document (docs/saved-match.md).
QByteArray matchToJson(const SavedMatch& saved);

// Reads a saved match. Returns it when the bytes hold one this version can go
// on with, and otherwise nothing with why in problem: unreadable, cut short,
// written by another version, or inconsistent.
std::optional<SavedMatch> matchFromJson(const QByteArray& bytes, QString& problem);

// Where pairtoss keeps its matches: $XDG_STATE_HOME/knb, by default
// ~/.local/state/knb.
QString defaultStateFolder();

// The saved matches of one running copy. Each copy holds its own match with
// a lock file beside it (<name>.lock); every other file of the folder is a
// saved match (<name>.json), and a file that cannot be used is moved into
// set-aside/ under a dated name, never deleted.
class MatchStore {
public:
    explicit MatchStore(const QString& folder);
    ~MatchStore();
    MatchStore(const MatchStore&) = delete;
    MatchStore& operator=(const MatchStore&) = delete;

    // What opening the folder found: a match to go on with, and messages for
    // the player (files set aside, a folder that cannot be written).
    struct Opened {
        std::optional<SavedMatch> match;
        QStringList messages;
    };

    // Takes this copy's lock first, then goes through the saved matches that
    // no running copy holds: the first one this copy can go on with becomes
    // its own; those it cannot use are set aside.
    Opened open();

    // Writes the match whole, or not at all, readable by its owner alone. A
    // match that is over (ended or failed) has its file removed. Returns a
    // message the first time the folder cannot be written, else the empty
    // text; the match goes on in memory.
    QString save(const Match& match);

    // The file this copy writes its match to.
    QString path() const;

private:
    bool takeLock(const QString& name);
    QString setAside(const QString& name, const QString& why);

    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QByteArray written_;
    bool toldWriteFailure_ = false;
    bool usable_ = false;
};

} // namespace pair
