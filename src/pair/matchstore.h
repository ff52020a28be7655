// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"
#include "statefolder.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace pair {

// Where pairtoss keeps its matches: $XDG_STATE_HOME/knb, by default
// ~/.local/state/knb.
QString defaultStateFolder();

// The saved matches of one running copy (docs/saved-match.md). Each copy
// holds its own match with a lock beside it (<name>.lock); every other
// <name>.json of the folder is a saved match, and a file that cannot be used
// is moved into set-aside/, never deleted. Nothing in the folder is reached
// through a link, and nothing is written that is not whole.
class MatchStore {
public:
    // Every message it returns is in the language.
    explicit MatchStore(const QString& folder, const texts::Language& language = {});
    // Lets go of this copy's lock, and removes its file.
    ~MatchStore();
    MatchStore(const MatchStore&) = delete;
    MatchStore& operator=(const MatchStore&) = delete;

    // What opening the folder found: a match to go on with, and what the
    // player must hear, one finding a line (startupReport makes them one box).
    struct Opened {
        std::optional<MatchState> match;
        QStringList messages;
    };

    // Takes this copy's lock first, then goes through the saved matches that
    // no running copy holds, newest first: the first one this copy can go on
    // with becomes its own; those it cannot use are set aside, or, where
    // they cannot be, reported once (left-in-place.txt remembers them) and
    // left where they are. Then clears what dead copies left: their locks
    // and their half-written files.
    Opened open();

    // Keeps the match as it stands: written whole, or nothing changes.
    // durable syncs it to disk, for a change of step; what the boxes hold as
    // typed is written without waiting for the disk. A match that is over
    // (ended or failed) has its file removed instead: it is never resumed.
    // Returns a message the first time a save fails, else the empty text;
    // the match goes on in memory, and the next save tries again.
    QString save(const MatchState& match, bool over, bool durable);

    // Whether the last save failed: the next action saves again, changed or
    // not, until one succeeds.
    bool behind() const { return behind_; }

    // The file this copy writes its match to.
    QString path() const;

    // How often the store synced the disk.
    int syncs() const { return folder_ ? folder_->syncs() : 0; }
    // How often it asked the system about a file of its folder
    // (StateFolder::operations).
    long folderOperations() const { return folder_ ? folder_->operations() : 0; }

    // The start-up findings as the text of one box: the first ten of them,
    // and how many there are in all.
    QString startupReport(const QStringList& messages) const;

private:
    QString cannotKeep(const QString& why) const;
    // Moves a bad file into set-aside/ and says so, or says why it stays
    // where it is (leftInPlace).
    QString setAside(const std::string& name, const QString& why, bool& leftInPlace);
    void clearLitter();

    QString folderPath_;
    texts::Language language_;
    std::unique_ptr<StateFolder> folder_;
    StateFolder::Lock lock_;
    std::string name_; // this copy's match, without ".json"
    bool writable_ = false;
    std::string written_; // the file as last written
    bool toldSaveFailure_ = false;
    bool behind_ = false;        // the last save failed
    bool behindDurable_ = false; // and it was to be synced
};

} // namespace pair
