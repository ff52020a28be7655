// SPDX-License-Identifier: MIT
// The saved match where disks and folders misbehave: a full disk, a folder
// that cannot be written, odd lock files, links and FIFOs where files belong,
// files of another user, a crowd of bad files, litter of copies that died,
// and how often the store syncs the disk.

#include "pairwindow.h"
#include "storesupport.h"
#include "support.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using pair::MatchStore;
using pair::Play;
using pair::Step;
using rules::Role;
using storetest::bytesOf;
using storetest::isLink;
using storetest::modeOf;
using storetest::plant;
using storetest::savedFiles;
using storetest::savedMidRound;
using storetest::Seat;
using storetest::setAsideFiles;

namespace {

constexpr uid_t nobody = 65534;

QByteArray path8(const QString& path) {
    return QFile::encodeName(path);
}

// Ends the whole test program when a step hangs (a FIFO opened without
// O_NONBLOCK waits for a writer forever), naming the step, instead of
// leaving it to CTest's limit on the whole program (300 s). It turns a hang
// into a failure and judges nothing else: its limit is far beyond any
// plausible slow run of the steps it guards (milliseconds; a few seconds
// for a folder of 10,000 files, tens of seconds under a sanitizer on a busy
// machine), so that load never trips it. How much work a start does is
// counted, not timed (crowdOfBadFiles).
class Watchdog {
public:
    static constexpr std::chrono::seconds hangAfter{200};

    explicit Watchdog(const char* what)
        : thread_([this, what] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!ended_.wait_for(lock, hangAfter, [this] { return done_; })) {
                  std::fprintf(stderr, "FAIL: %s still runs after %lld s\n", what,
                               static_cast<long long>(hangAfter.count()));
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_; // last: it starts once the rest is made
};

// What a folder and everything in it are, as far as any change would show:
// names, kinds, owners, modes, sizes, inodes, and the times of writing and
// of change (a rename, chmod or chown changes the latter), the folder's own
// first. Reading changes none of them.
QStringList snapshot(const QString& folder) {
    const auto line = [](const QString& name, const QString& path) {
        struct stat info {};
        if (::lstat(path8(path).constData(), &info) != 0)
            return name + QStringLiteral(" gone");
        return QStringLiteral("%1 %2 %3 %4 %5 %6.%7 %8.%9")
            .arg(name)
            .arg(info.st_mode, 0, 8)
            .arg(info.st_uid)
            .arg(info.st_size)
            .arg(info.st_ino)
            .arg(info.st_mtim.tv_sec)
            .arg(info.st_mtim.tv_nsec)
            .arg(info.st_ctim.tv_sec)
            .arg(info.st_ctim.tv_nsec);
    };
    QStringList lines{line(QStringLiteral("."), folder)};
    for (const QString& name : QDir(folder).entryList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        lines << line(name, folder + QLatin1Char('/') + name);
    return lines;
}

// Makes files immutable (chattr +i) as root may on most file systems, and
// lets them be changed again, at the latest when the test ends, so that its
// folder can go.
class Immutable {
public:
    Immutable() = default;
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    ~Immutable() {
        for (const QString& path : paths_)
            flag(path, false);
    }
    // Whether the system let it be done.
    bool set(const QString& path) {
        if (!flag(path, true))
            return false;
        paths_ << path;
        return true;
    }
    void clear(const QString& path) {
        if (paths_.removeAll(path) > 0)
            QVERIFY(flag(path, false));
    }

private:
    static bool flag(const QString& path, bool on) {
        const int fd = ::open(path8(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QStringList paths_;
};

// Sets a file's times, not following a link.
void age(const QString& path, int seconds) {
    const timespec when[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, path8(path).constData(), when, AT_SYMLINK_NOFOLLOW), 0);
}

// A match started on a seat, with its half typed on the other side: a step
// and the boxes' text worth keeping.
void startMatch(Seat& seat) {
    seat.act([&] { seat.match().start(); });
    seat.act([&] { seat.match().typePeerHalf(matchtest::utf8(QStringLiteral("43"))); });
}

// A waiting match as a copy that stopped left it, at name in folder.
void plantWaiting(const QString& folder, const QString& name) {
    plant(folder + QLatin1Char('/') + name, savedMidRound());
}

} // namespace

class MatchStoreTest : public QObject {
    Q_OBJECT

    core::Random::Clock clock_;

private slots:
    void initTestCase() {
        QVERIFY(sodium_init() >= 0);
        clock_ = core::Random::setClock([] { return std::uint64_t{0x5eed4321}; });
    }
    void cleanupTestCase() { core::Random::setClock(clock_); }

    // A save on a full disk changes nothing and says so once; the match goes
    // on in memory, and the save after room has come back writes it whole,
    // even when the match did not change in between.
    void fullDisk() {
        storetest::SmallDisk disk(64);
        QTemporaryDir fallback;
        Seat seat(disk.mounted() ? disk.path() + QStringLiteral("/knb") : fallback.path());
        startMatch(seat);
        const QString file = seat.store->path();
        const QByteArray good = bytesOf(file);
        QVERIFY(!good.isEmpty());

        std::unique_ptr<storetest::FileSizeLimit> limit;
        if (disk.mounted())
            disk.fill();
        else
            limit = std::make_unique<storetest::FileSizeLimit>(16);
        const QString told =
            seat.tryAct([&] { seat.match().typePeerHalf(matchtest::utf8(QStringLiteral("432"))); });
        QVERIFY2(told.contains(QStringLiteral("без сохранения")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("прежний файл")), qPrintable(told));
        QCOMPARE(bytesOf(file), good);
        // Once is enough; a step is refused the same way.
        QCOMPARE(seat.tryAct(
                     [&] { seat.match().typePeerHalf(matchtest::utf8(QStringLiteral("4321"))); }),
                 QString());
        QCOMPARE(seat.tryAct([&] { seat.match().pressCount(); }), QString());
        QCOMPARE(bytesOf(file), good);
        QCOMPARE(seat.match().step(), Step::Player1Picks);
        // No half-written file is left behind.
        QCOMPARE(storetest::filesEndingIn(seat.folder, QStringLiteral("")).filter(".json.").size(),
                 0);

        if (disk.mounted())
            disk.free();
        else
            limit->lift();
        QCOMPARE(seat.save(), QString());
        QCOMPARE(bytesOf(file), storetest::savedBytes(seat.match().state()));
        // A copy started again goes on from the latest step.
        seat.startAgain();
        QCOMPARE(seat.match().step(), Step::Player1Picks);
        QVERIFY(seat.messages.isEmpty());
    }

    // A readable waiting match goes on in a folder that cannot be written,
    // with one message that it will not be kept; a bad file there is left
    // where it is and said to be.
    void folderNotWritable() {
        storetest::SmallDisk disk(256);
        QTemporaryDir plain;
        const bool root = ::geteuid() == 0;
        if (root && !disk.mounted())
            QSKIP("running as root without the right to mount: no folder can be made read-only");
        const QString folder = (root ? disk.path() : plain.path()) + QStringLiteral("/knb");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        // The bad file is the newer: it is tried first.
        plantWaiting(folder, QStringLiteral("match-waiting.json"));
        plant(folder + QStringLiteral("/match-bad.json"), "{ cut sh");
        age(folder + QStringLiteral("/match-waiting.json"), 120);
        age(folder + QStringLiteral("/match-bad.json"), 60);
        const QByteArray waiting = bytesOf(folder + QStringLiteral("/match-waiting.json"));
        if (root)
            QVERIFY(disk.remountReadOnly());
        else
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        Seat seat(folder);
        QCOMPARE(seat.match().step(), Step::Player2Picks);
        QCOMPARE(seat.messages.size(), 2);
        QVERIFY2(seat.messages[0].contains(QStringLiteral("match-bad.json")) &&
                     seat.messages[0].contains(QStringLiteral("оставлен на месте")),
                 qPrintable(seat.messages[0]));
        QVERIFY(!seat.messages[0].contains(QStringLiteral("сохранён как")));
        QVERIFY2(seat.messages[1].contains(QStringLiteral("без сохранения")),
                 qPrintable(seat.messages[1]));
        QCOMPARE(bytesOf(folder + QStringLiteral("/match-bad.json")), QByteArray("{ cut sh"));
        QVERIFY(setAsideFiles(folder).isEmpty());
        // Played on, with nothing more said and nothing written.
        seat.act([&] { seat.match().pick(rules::Move::Rock); });
        QCOMPARE(bytesOf(folder + QStringLiteral("/match-waiting.json")), waiting);
        if (!root)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }

    // What a lock file holds, or what stands in its place, decides nothing
    // by itself: only a running copy keeps a match from being resumed.
    void oddLocks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("empty") << "empty" << true;
        QTest::newRow("another host") << "host" << true;
        QTest::newRow("own pid") << "pid" << true;
        QTest::newRow("not writable") << "readonly" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("held by a running copy") << "held" << false;
    }
    void oddLocks() {
        QFETCH(QString, kind);
        QFETCH(bool, resumed);
        QTemporaryDir dir, elsewhere;
        plantWaiting(dir.path(), QStringLiteral("match-waiting.json"));
        const QString lock = dir.filePath(QStringLiteral("match-waiting.lock"));
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        plant(target, "the player's own file");
        std::unique_ptr<Seat> holder;
        if (kind == QLatin1String("empty")) {
            plant(lock, QByteArray());
        } else if (kind == QLatin1String("host")) {
            plant(lock, "4242\npairtoss\nsome-other-host\n");
        } else if (kind == QLatin1String("pid")) {
            // As after a restart in a PID namespace: this very process.
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            plant(lock, QByteArray::number(qint64(::getpid())) + "\n" +
                            QCoreApplication::applicationName().toUtf8() + "\n" + host + "\n");
        } else if (kind == QLatin1String("readonly")) {
            plant(lock, "4242\npairtoss\nhost\n");
            QVERIFY(QFile::setPermissions(lock, QFileDevice::ReadOwner));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(target, lock));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path8(lock).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lock));
        } else {
            holder = std::make_unique<Seat>(dir.path());
            QCOMPARE(holder->match().step(), Step::Player2Picks);
        }
        const int targetMode = modeOf(target);

        Watchdog watchdog("opening the store");
        Seat seat(dir.path());
        QCOMPARE(seat.match().step(), resumed ? Step::Player2Picks : Step::Idle);
        if (kind == QLatin1String("folder")) {
            // The player is told which file blocks the match.
            QCOMPARE(seat.messages.size(), 1);
            QVERIFY2(seat.messages.first().contains(QStringLiteral("match-waiting.lock")),
                     qPrintable(seat.messages.first()));
            QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("match-waiting.json"))));
        } else {
            QVERIFY2(seat.messages.isEmpty(), qPrintable(seat.messages.join(' ')));
        }
        if (resumed) {
            // The copy plays it now: a second copy keeps off.
            Seat second(dir.path());
            QCOMPARE(second.match().step(), Step::Idle);
            QVERIFY(!isLink(lock));
        }
        QCOMPARE(bytesOf(target), QByteArray("the player's own file"));
        QCOMPARE(modeOf(target), targetMode);
    }

    // Links, FIFOs and devices where a saved match belongs are refused at
    // once, never read through, and set aside as they are.
    void notFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a FIFO") << "fifo link";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to a good match") << "match link";
    }
    void notFiles() {
        QFETCH(QString, kind);
        QTemporaryDir dir, elsewhere;
        const QString file = dir.filePath(QStringLiteral("match-odd.json"));
        const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
        const QString match = elsewhere.filePath(QStringLiteral("match.json"));
        QCOMPARE(::mkfifo(path8(fifo).constData(), 0600), 0);
        plant(match, savedMidRound());
        if (kind == QLatin1String("fifo link"))
            QVERIFY(QFile::link(fifo, file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path8(file).constData(), 0600), 0);
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        else
            QVERIFY(QFile::link(match, file));
        const QByteArray matchBytes = bytesOf(match);

        std::unique_ptr<Seat> seat;
        {
            Watchdog watchdog("reading a file that is not one");
            seat = std::make_unique<Seat>(dir.path());
        }
        QCOMPARE(seat->match().step(), Step::Idle);
        QCOMPARE(seat->messages.size(), 1);
        QVERIFY2(seat->messages.first().contains(kind == QLatin1String("fifo")
                                                     ? QStringLiteral("не обычный файл")
                                                     : QStringLiteral("ссылка")),
                 qPrintable(seat->messages.first()));
        QVERIFY(!QFileInfo::exists(file) && !isLink(file));
        QCOMPARE(setAsideFiles(dir.path()).size(), 1);
        // A link is set aside as a link; what it points to is untouched.
        QCOMPARE(
            isLink(dir.path() + QStringLiteral("/set-aside/") + setAsideFiles(dir.path()).first()),
            kind != QLatin1String("fifo"));
        QCOMPARE(bytesOf(match), matchBytes);
        QCOMPARE(modeOf(match), 0600);
        // The new match is written to a file of its own.
        seat->act([&] { seat->match().start(); });
        QCOMPARE(bytesOf(match), matchBytes);
    }

    // The saved match is replaced, never written through a link planted in
    // its place while the copy runs.
    void linkPlantedWhileRunning() {
        QTemporaryDir dir, elsewhere;
        Seat seat(dir.path());
        startMatch(seat);
        const QString file = seat.store->path();
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        plant(target, "the player's own file");
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadOther));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(target, file));
        seat.act([&] { seat.match().typePeerHalf(matchtest::utf8(QStringLiteral("432"))); });
        QCOMPARE(bytesOf(target), QByteArray("the player's own file"));
        QCOMPARE(modeOf(target), 0604);
        QVERIFY(!isLink(file));
        QCOMPARE(bytesOf(file), storetest::savedBytes(seat.match().state()));
        QCOMPARE(modeOf(file), 0600);
    }

    // A state folder that is a link is not used at all: the player is told
    // once, the match goes on in memory, and nothing there changes.
    void linkedFolder() {
        QTemporaryDir dir, elsewhere;
        const QString real = elsewhere.filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther));
        plant(real + QStringLiteral("/notes.json"), "{\"mine\": true}");
        plantWaiting(real, QStringLiteral("match-waiting.json"));
        const QString folder = dir.filePath(QStringLiteral("knb"));
        QVERIFY(QFile::link(real, folder));
        const QStringList before = snapshot(real);

        Seat seat(folder);
        QCOMPARE(seat.match().step(), Step::Idle);
        QCOMPARE(seat.messages.size(), 1);
        QVERIFY2(seat.messages.first().contains(QStringLiteral("без сохранения")),
                 qPrintable(seat.messages.first()));
        seat.act([&] { seat.match().start(); });
        QCOMPARE(snapshot(real), before);
        QCOMPARE(bytesOf(real + QStringLiteral("/notes.json")), QByteArray("{\"mine\": true}"));
    }

    // A state folder of another user's (as after a run under sudo) is read
    // and never written: the player's readable waiting match goes on in
    // memory and he is told once that it is not kept. What the folder's
    // owner may have put there is refused as from anywhere, reported, and
    // left where it is; nothing is made, moved, written or removed there,
    // at this start or the next, as the player plays on.
    void othersFolder() {
        if (::geteuid() != 0)
            QSKIP("a folder of another user's needs chown, which only root may do: run as root "
                  "to test it");
        QTemporaryDir dir, elsewhere;
        const QString folder = dir.filePath(QStringLiteral("knb"));
        QVERIFY(QDir().mkpath(folder));
        plantWaiting(folder, QStringLiteral("match-waiting.json"));
        age(folder + QStringLiteral("/match-waiting.json"), 3600);
        // Newer than the waiting match, so all are tried first: a bad file,
        // a good match of the folder's owner, a FIFO, a link to a match.
        plant(folder + QStringLiteral("/match-bad.json"), "{ cut sh");
        plant(folder + QStringLiteral("/match-his.json"), savedMidRound());
        QCOMPARE(
            ::chown(path8(folder + QStringLiteral("/match-his.json")).constData(), nobody, nobody),
            0);
        QCOMPARE(::mkfifo(path8(folder + QStringLiteral("/match-fifo.json")).constData(), 0600), 0);
        plantWaiting(elsewhere.path(), QStringLiteral("match.json"));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("match.json")),
                            folder + QStringLiteral("/match-link.json")));
        QCOMPARE(::chmod(path8(folder).constData(), 0777), 0);
        QCOMPARE(::chown(path8(folder).constData(), nobody, nobody), 0);
        const QStringList before = snapshot(folder);
        const QStringList elsewhereBefore = snapshot(elsewhere.path());

        for (int start = 0; start < 2; ++start) {
            Watchdog watchdog("opening a folder of another user's");
            Seat seat(folder);
            QCOMPARE(seat.match().step(), Step::Player2Picks);
            QCOMPARE(seat.messages.size(), 5);
            const QStringList refused{
                QStringLiteral("match-bad.json"), QStringLiteral("match-his.json"),
                QStringLiteral("match-fifo.json"), QStringLiteral("match-link.json")};
            for (const QString& name : refused) {
                const QStringList about = seat.messages.filter(name);
                QCOMPARE(about.size(), 1);
                QVERIFY2(about.first().contains(QStringLiteral("оставлен на месте")),
                         qPrintable(about.first()));
            }
            QVERIFY2(seat.messages.last().contains(QStringLiteral("без сохранения")) &&
                         seat.messages.last().contains(QStringLiteral("другому пользователю")),
                     qPrintable(seat.messages.last()));
            // Why nothing moves is said once, with the folder.
            const QString box = seat.store->startupReport(seat.messages);
            QCOMPARE(box.count(QStringLiteral("ничего не меняется")), 1);
            QCOMPARE(box.count(QStringLiteral("Перенести")), 0);
            seat.act([&] { seat.match().pick(rules::Move::Rock); });
            QCOMPARE(seat.match().step(), Step::Player2Sent);
            QCOMPARE(snapshot(folder), before);
        }
        QCOMPARE(snapshot(folder), before);
        QCOMPARE(snapshot(elsewhere.path()), elsewhereBefore);
    }

    // set-aside/ that is a link sends nothing out of the state folder: the
    // bad file stays where it is, and the player is told.
    void setAsideLink() {
        QTemporaryDir dir, elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), dir.filePath(QStringLiteral("set-aside"))));
        plant(dir.filePath(QStringLiteral("match-bad.json")), "not a match");
        Seat seat(dir.path());
        QCOMPARE(seat.messages.size(), 1);
        QVERIFY2(seat.messages.first().contains(QStringLiteral("оставлен на месте")),
                 qPrintable(seat.messages.first()));
        QCOMPARE(bytesOf(dir.filePath(QStringLiteral("match-bad.json"))),
                 QByteArray("not a match"));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // A bad file that cannot be moved aside is kept, and one message says so
    // truly, once: later starts stay quiet while the file stays as it was. A
    // file that changes is reported again; one that is gone is forgotten,
    // and the memory goes with the last of them.
    void badFilesLeftInPlace_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("set-aside is a file") << "file in the way";
        QTest::newRow("immutable files") << "immutable";
    }
    void badFilesLeftInPlace() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("match-a.json"));
        const QString b = dir.filePath(QStringLiteral("match-b.json"));
        const QString memory = dir.filePath(QStringLiteral("left-in-place.txt"));
        plant(a, "not a match");
        plant(b, "{ cut sh");
        Immutable fixed;
        if (kind == QLatin1String("immutable")) {
            if (!fixed.set(a) || !fixed.set(b))
                QSKIP("this file system or user may not make a file immutable (chattr +i)");
        } else {
            plant(dir.filePath(QStringLiteral("set-aside")), "a file in the way");
        }
        const auto start = [&] {
            Seat seat(dir.path());
            return seat.messages;
        };

        const QStringList first = start();
        QCOMPARE(first.size(), 2);
        for (const QString& name : {QStringLiteral("match-a.json"), QStringLiteral("match-b.json")})
            QCOMPARE(first.filter(name).filter(QStringLiteral("оставлен на месте")).size(), 1);
        QVERIFY(!first.join(' ').contains(QStringLiteral("сохранён как")));
        QCOMPARE(start(), QStringList());
        QCOMPARE(start(), QStringList());
        QCOMPARE(modeOf(memory), 0600);

        // The same file, size and time, other bytes: as after a write within
        // one tick of the file system's clock.
        struct stat was {};
        QCOMPARE(::lstat(path8(a).constData(), &was), 0);
        fixed.clear(a);
        plant(a, "not a matcH");
        const timespec times[2] = {was.st_atim, was.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, path8(a).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        QVERIFY(kind != QLatin1String("immutable") || fixed.set(a));
        const QStringList again = start();
        QCOMPARE(again.size(), 1);
        QVERIFY2(again.first().contains(QStringLiteral("match-a.json")) &&
                     again.first().contains(QStringLiteral("оставлен на месте")),
                 qPrintable(again.first()));
        QCOMPARE(start(), QStringList());
        QCOMPARE(bytesOf(a), QByteArray("not a matcH"));
        QCOMPARE(bytesOf(b), QByteArray("{ cut sh"));

        // The player takes one away himself: it is forgotten, the other is
        // still remembered.
        fixed.clear(a);
        QVERIFY(QFile::remove(a));
        QCOMPARE(start(), QStringList());
        QVERIFY(!bytesOf(memory).contains("match-a.json"));
        QVERIFY(bytesOf(memory).contains("match-b.json"));
        fixed.clear(b);
        QVERIFY(QFile::remove(b));
        QCOMPARE(start(), QStringList());
        QVERIFY(!QFileInfo::exists(memory) && !isLink(memory));
    }

    // The memory of reported files is a file of the state folder like a
    // match: one that is not a file of the player's is never read or written
    // through, only replaced; one that cannot be replaced (a folder) means
    // that the bad file is reported at every start.
    void leftInPlaceMemory_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("link") << "link" << true;
        QTest::newRow("nonsense") << "nonsense" << true;
        QTest::newRow("readable by others") << "open" << true;
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("folder") << "folder" << false;
    }
    void leftInPlaceMemory() {
        QFETCH(QString, kind);
        QFETCH(bool, remembered);
        QTemporaryDir dir, elsewhere;
        plant(dir.filePath(QStringLiteral("set-aside")), "a file in the way");
        plant(dir.filePath(QStringLiteral("match-bad.json")), "not a match");
        const QString memory = dir.filePath(QStringLiteral("left-in-place.txt"));
        const QString target = elsewhere.filePath(QStringLiteral("precious"));
        plant(target, "the player's own file");
        QCOMPARE(::chmod(path8(target).constData(), 0644), 0);
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(target, memory));
        } else if (kind == QLatin1String("nonsense")) {
            plant(memory, "knb-pairtoss left-in-place 1\n\x01 x\n 1 2 3 4 \n");
        } else if (kind == QLatin1String("open")) {
            plant(memory, "knb-pairtoss left-in-place 1\n");
            QCOMPARE(::chmod(path8(memory).constData(), 0644), 0);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path8(memory).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(memory));
        }

        for (int start = 0; start < 3; ++start) {
            Watchdog watchdog("opening the store");
            Seat seat(dir.path());
            QCOMPARE(seat.messages.size(), start == 0 || !remembered ? 1 : 0);
        }
        QCOMPARE(bytesOf(target), QByteArray("the player's own file"));
        QCOMPARE(modeOf(target), 0644);
        QCOMPARE(bytesOf(dir.filePath(QStringLiteral("match-bad.json"))),
                 QByteArray("not a match"));
        if (remembered) {
            QVERIFY(!isLink(memory));
            QCOMPARE(modeOf(memory), 0600);
            QVERIFY(bytesOf(memory).contains("match-bad.json"));
        } else {
            QVERIFY(QDir(memory).isEmpty());
        }
        QCOMPARE(savedFiles(dir.path()), QStringList{QStringLiteral("match-bad.json")});
    }

    // A match file of another user's, or one others may read, is not
    // resumed: it is set aside, and the player told why.
    void filesNotTheirs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("another user's") << "stranger"
                                        << "другому пользователю";
        QTest::newRow("readable by others") << "open"
                                            << "могут читать другие";
    }
    void filesNotTheirs() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        if (kind == QLatin1String("stranger") && ::geteuid() != 0)
            QSKIP("only root can give a file to another user here");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("match-waiting.json"));
        plantWaiting(dir.path(), QStringLiteral("match-waiting.json"));
        if (kind == QLatin1String("stranger"))
            QCOMPARE(::chown(path8(file).constData(), nobody, nobody), 0);
        else
            QCOMPARE(::chmod(path8(file).constData(), 0644), 0);
        Seat seat(dir.path());
        QCOMPARE(seat.match().step(), Step::Idle);
        QCOMPARE(seat.messages.size(), 1);
        QVERIFY2(seat.messages.first().contains(why), qPrintable(seat.messages.first()));
        QCOMPARE(setAsideFiles(dir.path()).size(), 1);
    }

    // Of two matches that wait, the one written last goes on, however their
    // names sort.
    void newestResumes_data() {
        QTest::addColumn<bool>("newerSortsFirst");
        QTest::newRow("newer sorts first") << true;
        QTest::newRow("newer sorts last") << false;
    }
    void newestResumes() {
        QFETCH(bool, newerSortsFirst);
        QTemporaryDir dir;
        const QString older = newerSortsFirst ? "match-b.json" : "match-a.json";
        const QString newer = newerSortsFirst ? "match-a.json" : "match-b.json";
        plantWaiting(dir.path(), older);
        // The newer one waits at its key exchange.
        QTemporaryDir other;
        {
            Seat maker(other.path());
            startMatch(maker);
            plant(dir.filePath(newer), bytesOf(maker.store->path()));
        }
        age(dir.filePath(older), 3600);
        age(dir.filePath(newer), 60);
        Seat seat(dir.path());
        QCOMPARE(seat.match().step(), Step::KeyExchange);
        QCOMPARE(seat.store->path(), dir.filePath(newer));
    }

    // What dead copies leave goes at the next start: their locks, and their
    // half-written files (which may hold a fair secret). What running copies
    // hold stays.
    void litterCleared() {
        QTemporaryDir dir;
        Seat running(dir.path());
        startMatch(running);
        const QString runningLock = running.store->path().chopped(5) + QStringLiteral(".lock");
        QVERIFY(QFileInfo::exists(runningLock));
        const QString runningTemporary = running.store->path() + QStringLiteral(".abc123");
        plant(runningTemporary, "being written");
        // A copy that died with no match, one that died while saving, and one
        // whose half-written file has been lying there for days.
        plant(dir.filePath(QStringLiteral("match-dead.lock")), "4242\npairtoss\nhost\n");
        plant(dir.filePath(QStringLiteral("match-died.json.x1y2z3")), "{\"secret\": 1}");
        const QString oldTemporary = running.store->path() + QStringLiteral(".old999");
        plant(oldTemporary, "{\"secret\": 2}");
        age(oldTemporary, 3 * 24 * 3600);

        {
            Seat fresh(dir.path());
            QCOMPARE(fresh.match().step(), Step::Idle);
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("match-dead.lock"))));
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("match-died.json.x1y2z3"))));
            QVERIFY(!QFileInfo::exists(oldTemporary));
            QVERIFY(QFileInfo::exists(runningLock));
            QVERIFY(QFileInfo::exists(runningTemporary));
        }
        // A copy that stops takes its lock with it; its match waits alone.
        QFile::remove(runningTemporary);
        running.store.reset();
        QVERIFY(!QFileInfo::exists(runningLock));
        QCOMPARE(savedFiles(dir.path()).size(), 1);
        QCOMPARE(storetest::filesEndingIn(dir.path(), QStringLiteral(".lock")), QStringList());
    }

    // A crowd of bad files: each set aside, one box at start listing the
    // first ten and counting the rest, in a time a player would wait: a few
    // operations on the folder a file, so that the start grows with the
    // folder and no faster.
    void crowdOfBadFiles() {
        QTemporaryDir dir;
        constexpr int crowd = 10000;
        for (int n = 0; n < crowd; ++n)
            plant(dir.filePath(QStringLiteral("match-%1.json").arg(n, 5, 10, QLatin1Char('0'))),
                  "not a match");
        plantWaiting(dir.path(), QStringLiteral("match-waiting.json"));
        age(dir.filePath(QStringLiteral("match-waiting.json")), 3600);
        support::DataDir data;
        QVERIFY(data.isValid());
        support::ErrorRecorder errors;
        QElapsedTimer timer;
        timer.start();
        long operations = 0;
        {
            Watchdog watchdog("opening a folder of 10,000 bad files");
            pair::PairWindow window(QString(), dir.path(), matchtest::cheap);
            window.show();
            QTRY_COMPARE(errors.texts.size(), 1);
            QCoreApplication::processEvents();
            QCOMPARE(window.match.step(), Step::Player2Picks);
            QVERIFY(window.store());
            operations = window.store()->folderOperations();
        }
        // The work is counted, not timed, so that a busy machine judges
        // nothing: each file is listed, locked, read, moved and unlocked
        // once, the folder listed twice. Going through the folder again for
        // each file, or trying names in set-aside/ one by one, would cost
        // thousands a file.
        qInfo("%ld operations on the folder for %d files, %lld ms", operations, crowd + 1,
              timer.elapsed());
        QVERIFY2(operations <= 8L * (crowd + 1), qPrintable(QString::number(operations)));
        QCOMPARE(errors.texts.size(), 1);
        const QString box = errors.texts.first();
        QCOMPARE(box.count(QStringLiteral("Файл сохранён как")), 10);
        QVERIFY2(box.contains(QString::number(crowd)), qPrintable(box.right(300)));
        QCOMPARE(setAsideFiles(dir.path()).size(), crowd);
    }

    // The notice that a match goes on stays until the player's own next
    // action: a hash run again after the start does not clear it, and its
    // clearing never blanks a message that took its place.
    void noticeAfterResumedHash() {
        QTemporaryDir dirOne, dirTwo;
        Seat one(dirOne.path()), two(dirTwo.path());
        for (Seat* seat : {&one, &two})
            seat->match().choosePlay(Play::Fair);
        two.match().chooseRole(Role::Player2);
        one.act([&] { one.match().start(); });
        two.act([&] { two.match().start(); });
        one.act([&] { one.match().typePeerHalf(matchtest::utf8(two.copy->clipboard)); });
        one.act([&] { one.match().pressCount(); });
        two.act([&] { two.match().typePeerHalf(matchtest::utf8(one.copy->clipboard)); });
        two.act([&] { two.match().pressCount(); });
        // Player 1's copy stops while its commitment is worked out.
        QVERIFY(one.match().pick(rules::Move::Paper));
        QVERIFY(one.match().takeHashJob().has_value());
        QCOMPARE(one.save(), QString());
        one.startAgain(false);
        QCOMPARE(one.match().step(), Step::Committing);
        one.copy->settle();
        QCOMPARE(one.match().step(), Step::AwaitAnswer);
        QCOMPARE(one.copy->screen().errorLine, pair::text::resumed);

        // Player 2's copy stops while it checks an opening that does not fit.
        two.act([&] { two.match().typeReceived(matchtest::utf8(one.copy->clipboard)); });
        two.act([&] { two.match().pressCount(); });
        two.act([&] { two.match().pick(rules::Move::Rock); });
        one.act([&] { one.match().typeReceived(matchtest::utf8(two.copy->clipboard)); });
        QCOMPARE(one.copy->screen().errorLine, pair::text::resumed);
        one.act([&] { one.match().pressCount(); });
        QVERIFY(one.copy->screen().errorLine != pair::text::resumed);
        // An opening for another pick, with a check digit that fits.
        const std::string forged = pair::fair::opening('1', std::string(14, '7'));
        two.act([&] { two.match().typeReceived(matchtest::utf8(QString::fromStdString(forged))); });
        two.match().pressCount();
        QCOMPARE(two.match().step(), Step::CheckingOpening);
        QVERIFY(two.match().takeHashJob().has_value());
        QCOMPARE(two.save(), QString());
        two.startAgain(false);
        QCOMPARE(two.match().step(), Step::CheckingOpening);
        two.copy->settle();
        QCOMPARE(two.match().step(), Step::Failed);
        QCOMPARE(two.copy->screen().errorLine, pair::text::openingMismatch);
        // The player types a whole number and presses the awake button.
        two.copy->type(QString::fromStdString(forged));
        QVERIFY(two.copy->screen().countEnabled);
        two.copy->pressCount();
        QCOMPARE(two.copy->screen().errorLine, pair::text::openingMismatch);
    }

    // Typing into a box never waits for the disk: only steps are synced. The
    // figures of a hundred classic rounds, every digit typed one by one.
    void syncsPerRound() {
        QTemporaryDir dirOne, dirTwo;
        Seat one(dirOne.path()), two(dirTwo.path());
        two.match().chooseRole(Role::Player2);
        one.act([&] { one.match().start(); });
        two.act([&] { two.match().start(); });
        const auto type = [](Seat& seat, const QString& text, bool half) {
            const int before = seat.store->syncs();
            for (int n = 1; n <= text.size(); ++n)
                seat.act([&] {
                    if (half)
                        seat.match().typePeerHalf(matchtest::utf8(text.left(n)));
                    else
                        seat.match().typeReceived(matchtest::utf8(text.left(n)));
                });
            // The text is kept, without a sync.
            QCOMPARE(seat.store->syncs(), before);
            QVERIFY(bytesOf(seat.store->path()).contains(text.toUtf8()));
            seat.act([&] { seat.match().pressCount(); });
            QVERIFY(seat.store->syncs() > before);
        };
        const QString half1 = one.copy->clipboard, half2 = two.copy->clipboard;
        type(one, half2, true);
        type(two, half1, true);
        const int before = one.store->syncs() + two.store->syncs();
        constexpr int rounds = 100;
        for (int round = 0; round < rounds; ++round) {
            one.act([&] { one.match().pick(rules::moveForDigit(1 + round % 3)); });
            type(two, one.copy->clipboard, false);
            two.act([&] { two.match().pick(rules::moveForDigit(1 + (round / 3) % 3)); });
            two.act([&] { two.match().pressCount(); });
            type(one, two.copy->clipboard, false);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(one.match().state().game.roundNo, rounds);
        const int syncs = one.store->syncs() + two.store->syncs() - before;
        qInfo("%d syncs in %d rounds of two copies", syncs, rounds);
        // Five steps a round on both copies together, each a file and its
        // folder synced.
        QCOMPARE(syncs, rounds * 5 * 2);
    }

    // The store tells the player in the window's language: each finding of
    // an English store is English, the same finding of a Russian one
    // Russian.
    void messagesInTheLanguage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("english"); // a part of the English finding
        QTest::newRow("not a match")
            << "garbage"
            << "The saved match cannot go on: the file is cut short or damaged";
        QTest::newRow("a FIFO") << "fifo"
                                << "it is not a regular file";
        QTest::newRow("no folder") << "no folder"
                                   << "The match cannot be kept in the folder";
    }
    void messagesInTheLanguage() {
        QFETCH(QString, kind);
        QFETCH(QString, english);
        const auto cyrillic = [](const QString& text) {
            return std::any_of(text.begin(), text.end(),
                               [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        };
        for (const texts::Language& language : {texts::Language::english(), texts::Language()}) {
            QTemporaryDir dir;
            QString folder = dir.path();
            const QString file = dir.filePath(QStringLiteral("match-odd.json"));
            if (kind == QLatin1String("garbage"))
                plant(file, "not a match");
            else if (kind == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(path8(file).constData(), 0600), 0);
            else
                plant(folder = file, "a file where the folder should be");
            pair::MatchStore store(folder, language);
            const pair::MatchStore::Opened opened = store.open();
            QCOMPARE(opened.messages.size(), 1);
            const QString& said = opened.messages.first();
            if (language == texts::Language()) {
                QVERIFY2(cyrillic(said), qPrintable(said));
            } else {
                QVERIFY2(!cyrillic(said), qPrintable(said));
                QVERIFY2(said.contains(english), qPrintable(said));
            }
        }
    }
};

QTEST_MAIN(MatchStoreTest)
#include "test_matchstore.moc"
