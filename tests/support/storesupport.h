// SPDX-License-Identifier: MIT
#pragma once

// Helpers of the tests of the saved match: a copy of the game that keeps its
// match in a state folder, files planted as the game or a stranger would
// leave them, and small file systems that misbehave on purpose.

#include "matchstore.h"
#include "matchsupport.h"
#include "matchtexts.h"
#include "savedmatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storetest {

// Writes a file as the game writes its matches: readable by its owner alone.
inline void plant(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mode of what path names, not following a link; -1 when nothing is there.
inline int modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

inline bool isLink(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The files of a folder with a name ending in end, by name; hidden ones too.
inline QStringList filesEndingIn(const QString& folder, const QString& end) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (name.endsWith(end))
            names << name;
    return names;
}

// The saved matches (*.json) in a folder, by name.
inline QStringList savedFiles(const QString& folder) {
    return filesEndingIn(folder, QStringLiteral(".json"));
}

inline QStringList setAsideFiles(const QString& folder) {
    return QDir(folder + QStringLiteral("/set-aside"))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The saved-match reader and writer with the tests' types for files.
inline std::optional<pair::MatchState> readSaved(const QByteArray& bytes, QString& problem) {
    std::string why;
    std::optional<pair::MatchState> match = pair::matchFromJson(bytes.toStdString(), why);
    problem = QString::fromStdString(why);
    return match;
}
inline QByteArray savedBytes(const pair::MatchState& match) {
    return QByteArray::fromStdString(pair::matchToJson(match));
}

// A copy of the game that keeps its match in a state folder, and can be
// stopped and started again from it.
struct Seat {
    QString folder;
    std::unique_ptr<pair::MatchStore> store;
    std::unique_ptr<matchtest::Copy> copy;
    QStringList messages;

    explicit Seat(const QString& folder) : folder(folder) { startAgain(); }

    pair::Match& match() { return copy->match; }

    // The program stops (its lock goes with it) and starts again; a hash the
    // match asks for runs at once unless told otherwise.
    void startAgain(bool runHash = true) {
        // What the player copied before stays on his clipboard.
        const QString copied = copy ? copy->clipboard : QString();
        copy.reset();
        store.reset();
        store = std::make_unique<pair::MatchStore>(folder);
        copy = std::make_unique<matchtest::Copy>();
        copy->clipboard = copied;
        pair::MatchStore::Opened opened = store->open();
        messages = opened.messages;
        if (opened.match) {
            copy->match.resume(*opened.match, pair::text::resumed);
            QCOMPARE(copy->screen().errorLine, pair::text::resumed);
            // What this copy sent last and the other side may still wait
            // for is offered again, as it was: the own half during the key
            // exchange, the number after a send.
            const std::optional<std::string> offered = copy->match.takeClipboardText();
            if (offered)
                copy->clipboard = QString::fromStdString(*offered);
            const pair::StepMeaning& meaning = pair::meaningOf(copy->match.step());
            const pair::Offer offer =
                copy->match.play() == pair::Play::Fair ? meaning.offerFair : meaning.offerClassic;
            if (offer == pair::Offer::Nothing ||
                (offer == pair::Offer::LastSent && opened.match->sentNumber.empty())) {
                QVERIFY2(!offered, "offered what the other side needs no more");
            } else {
                QVERIFY2(offered.has_value(), "nothing offered again");
                if (!copied.isEmpty())
                    QCOMPARE(*offered, copied);
            }
            if (runHash)
                copy->settle();
        }
    }

    // An action, then the save that follows every action that changed the
    // match; what the save told the player.
    template <class Action> QString tryAct(Action&& action) {
        copy->act(action);
        return save();
    }
    // The save the shell makes after an action.
    QString save() {
        const pair::Change change = copy->match.takeChange();
        if (change == pair::Change::None && !store->behind())
            return {};
        return store->save(copy->match.state(), copy->match.over(), change == pair::Change::Step);
    }
    // An action whose save must succeed.
    template <class Action> void act(Action&& action) { QCOMPARE(tryAct(action), QString()); }
};

// A saved match in the middle of a classic round, as Player 2's copy left it.
inline QByteArray savedMidRound() {
    matchtest::Copy one, two;
    one.match.chooseRole(rules::Role::Player1);
    two.match.chooseRole(rules::Role::Player2);
    one.act([&] { one.match.start(); });
    two.act([&] { two.match.start(); });
    one.act([&] { one.match.typePeerHalf(matchtest::utf8(two.clipboard)); });
    one.pressCount();
    two.act([&] { two.match.typePeerHalf(matchtest::utf8(one.clipboard)); });
    two.pressCount();
    one.pick(3);
    two.type(one.clipboard);
    two.pressCount();
    return savedBytes(two.match.state());
}

// A tmpfs of a few kilobytes mounted on a fresh folder, where the test may
// mount one (as root, with the right to mount); unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        mounted_ =
            dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                                      MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

    bool remountReadOnly() {
        return ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

    // Takes every byte that is left, with a file of its own.
    void fill() {
        QFile filler(dir_.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        // Not even one byte more.
        QFile probe(dir_.filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            while (probe.write("x", 1) == 1) {
            }
        }
    }
    void free() {
        QFile::remove(dir_.filePath(QStringLiteral("filler")));
        QFile::remove(dir_.filePath(QStringLiteral("probe")));
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Where no small disk can be mounted, a limit on the size of any file the
// process writes makes every save fail as on a full disk (EFBIG instead of
// ENOSPC), until the limit goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { lift(); }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

} // namespace storetest
