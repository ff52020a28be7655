// SPDX-License-Identifier: MIT
// A pairtoss match kept on disk: written after every step and read back by a
// copy that starts again, bad files set aside and reported, a folder that
// cannot be written, and two copies on one machine that never take each
// other's match.

#include "samematch.h"
#include "savedmatch.h"
#include "storesupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using matchtest::Copy;
using pair::Match;
using pair::MatchStore;
using pair::Play;
using pair::Step;
using rules::Role;

namespace {

using storetest::modeOf;
using storetest::plant;
using storetest::savedFiles;
using storetest::savedMidRound;
using storetest::Seat;
using storetest::setAsideFiles;

// Two seats play a match; one of them may be stopped and started again after
// every single action. Returns every number carried, in order.
struct Game {
    QTemporaryDir dirOne, dirTwo;
    Seat one{dirOne.path()}; // Player 1
    Seat two{dirTwo.path()}; // Player 2
    Seat* restarted = nullptr;
    QStringList carried;
    int restarts = 0;

    void after(Seat& seat) {
        if (&seat != restarted)
            return;
        const Step before = seat.match().step();
        const pair::Screen screen = seat.copy->screen();
        seat.startAgain();
        ++restarts;
        QVERIFY2(seat.messages.isEmpty(), qPrintable(seat.messages.join(' ')));
        QCOMPARE(seat.match().step(), before);
        QCOMPARE(seat.copy->screen().sendBox, screen.sendBox);
        QCOMPARE(seat.copy->screen().prompt, screen.prompt);
        QCOMPARE(seat.copy->screen().player1Score, screen.player1Score);
        QCOMPARE(seat.copy->screen().round, screen.round);
    }
    template <class Action> void act(Seat& seat, Action&& action) {
        seat.act(action);
        after(seat);
    }
    void carry(Seat& from, Seat& to, bool enter) {
        carried << from.copy->clipboard;
        act(to, [&] { to.match().typeReceived(matchtest::utf8(from.copy->clipboard)); });
        act(to, [&] { enter ? to.match().enterInReceiveBox() : to.match().pressCount(); });
    }
    void pick(Seat& seat, int move) {
        act(seat, [&] { QVERIFY(seat.match().pick(rules::moveForDigit(move))); });
    }

    void play(Play way, bool player2First, const QString& moves) {
        for (Seat* seat : {&one, &two}) {
            seat->match().choosePlay(way);
        }
        one.match().chooseRole(Role::Player1);
        two.match().chooseRole(Role::Player2);
        Seat* first = player2First ? &two : &one;
        Seat* second = player2First ? &one : &two;
        act(*first, [&] { first->match().start(); });
        act(*second, [&] { second->match().start(); });
        const QString half1 = one.copy->clipboard, half2 = two.copy->clipboard;
        carried << half1 << half2;
        act(*first,
            [&] { first->match().typePeerHalf(matchtest::utf8(first == &one ? half2 : half1)); });
        act(*first, [&] { first->match().pressCount(); });
        act(*second,
            [&] { second->match().typePeerHalf(matchtest::utf8(second == &one ? half2 : half1)); });
        act(*second, [&] { second->match().enterInHalfBox(); });
        QCOMPARE(one.match().step(), Step::Player1Picks);
        for (const QString& round : moves.split(QLatin1Char(' '))) {
            pick(one, round[0].digitValue());
            carry(one, two, false);
            pick(two, round[1].digitValue());
            if (way == Play::Classic)
                act(two, [&] { two.match().pressCount(); });
            carry(two, one, true);
            if (way == Play::Fair) {
                carry(one, two, false);
                act(one, [&] { one.match().pressCount(); });
            }
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QString scoreLines(Seat& seat) {
    return matchtest::q(seat.copy->screen().player1Score) + QLatin1Char('|') +
           matchtest::q(seat.copy->screen().player2Score) + QLatin1Char('|') +
           matchtest::q(seat.copy->screen().round);
}

QByteArray withField(const QByteArray& json, const QString& key, const QJsonValue& value) {
    QJsonObject object = QJsonDocument::fromJson(json).object();
    object.insert(key, value);
    return QJsonDocument(object).toJson();
}

// The file with one field, "game.round" for one inside an object, set to a
// value, or removed for an undefined value.
QByteArray withPath(const QByteArray& json, const QString& path, const QJsonValue& value) {
    QJsonObject top = QJsonDocument::fromJson(json).object();
    const QStringList keys = path.split(QLatin1Char('.'));
    QJsonObject inner = keys.size() == 2 ? top.value(keys[0]).toObject() : top;
    if (value.isUndefined())
        inner.remove(keys.last());
    else
        inner.insert(keys.last(), value);
    if (keys.size() == 2)
        top.insert(keys[0], inner);
    else
        top = inner;
    return QJsonDocument(top).toJson();
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// A match saved by an earlier build (tests/pair/saved/), in version 1.
QByteArray earlierSave(const char* name) {
    return bytesOf(QStringLiteral(KNB_SAVED_MATCHES "/%1.json").arg(QLatin1String(name)));
}

// An example of docs/saved-match.md: the JSON block after its marker.
QByteArray documentedExample(const char* name) {
    const QByteArray doc = bytesOf(QStringLiteral(KNB_SAVED_MATCH_DOC));
    const QByteArray marker = "<!-- saved-match example: " + QByteArray(name) + " -->\n```json\n";
    const qsizetype start = doc.indexOf(marker);
    const qsizetype end = doc.indexOf("\n```\n", start + marker.size());
    if (start < 0 || end < 0 || doc.indexOf(marker, start + 1) >= 0)
        qFatal("docs/saved-match.md has no single %s example", name);
    return doc.mid(start + marker.size(), end + 1 - start - marker.size());
}

} // namespace

class MatchFileTest : public QObject {
    Q_OBJECT

    core::Random::Clock clock_;

private slots:
    void initTestCase() {
        QVERIFY(sodium_init() >= 0);
        // Every copy seeds its generator from the same reading, so that two
        // runs of the same match draw the same halves and noise digits.
        clock_ = core::Random::setClock([] { return std::uint64_t{0x5eed1234}; });
    }
    void cleanupTestCase() { core::Random::setClock(clock_); }

    // A match in which one copy is stopped and started again after every
    // single action ends as the same match played straight through.
    void restartAfterEveryStep_data() {
        QTest::addColumn<Play>("way");
        QTest::addColumn<bool>("player2First");
        QTest::addColumn<int>("restarted"); // 1 or 2
        for (const Play way : {Play::Classic, Play::Fair})
            for (const bool player2First : {false, true})
                for (const int restarted : {1, 2})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 first, copy %3 restarted")
                                                 .arg(way == Play::Fair ? "fair" : "classic")
                                                 .arg(player2First ? "P2" : "P1")
                                                 .arg(restarted)))
                        << way << player2First << restarted;
    }

    void restartAfterEveryStep() {
        QFETCH(Play, way);
        QFETCH(bool, player2First);
        QFETCH(int, restarted);
        const QString moves = QStringLiteral("12 33 21 31 23");
        Game straight;
        straight.play(way, player2First, moves);
        Game stopping;
        stopping.restarted = restarted == 1 ? &stopping.one : &stopping.two;
        stopping.play(way, player2First, moves);
        if (QTest::currentTestFailed())
            return;
        // Every action of the stopping copy: at least three per round.
        QVERIFY(stopping.restarts >= 3 + 3 * 5);
        for (Seat* seat : {&stopping.one, &stopping.two})
            QVERIFY2(seat->messages.isEmpty(), qPrintable(seat->messages.join(' ')));
        QCOMPARE(scoreLines(stopping.one), scoreLines(straight.one));
        QCOMPARE(scoreLines(stopping.two), scoreLines(straight.two));
        QCOMPARE(scoreLines(stopping.one), scoreLines(stopping.two));
        QCOMPARE(stopping.one.match().state().game.roundNo, 5);
        QCOMPARE(stopping.two.match().state().messages, straight.two.match().state().messages);
        QCOMPARE(stopping.one.match().state().messages, straight.one.match().state().messages);
        if (way == Play::Classic) {
            // The very same numbers: halves, and every move's number.
            QCOMPARE(stopping.carried, straight.carried);
        } else {
            // Fresh secrets make other commitments; the move numbers of
            // Player 2 are the same.
            QCOMPARE(stopping.carried.size(), straight.carried.size());
        }
    }

    // A copy killed while its commitment is worked out comes back and works
    // out the same commitment again, from the pick and secret it had saved.
    void killedWhileHashing() {
        QTemporaryDir dirOne, dirTwo;
        Seat one(dirOne.path()), two(dirTwo.path());
        one.match().choosePlay(Play::Fair);
        two.match().choosePlay(Play::Fair);
        two.match().chooseRole(Role::Player2);
        one.act([&] { one.match().start(); });
        two.act([&] { two.match().start(); });
        one.act([&] { one.match().typePeerHalf(matchtest::utf8(two.copy->clipboard)); });
        one.act([&] { one.match().pressCount(); });
        two.act([&] { two.match().typePeerHalf(matchtest::utf8(one.copy->clipboard)); });
        two.act([&] { two.match().pressCount(); });
        // The pick, and the save, with the hash not yet done.
        QVERIFY(one.match().pick(rules::Move::Paper));
        const std::optional<pair::HashJob> lost = one.match().takeHashJob();
        QVERIFY(lost.has_value());
        QCOMPARE(one.save(), QString());
        one.startAgain(false);
        QCOMPARE(one.match().step(), Step::Committing);
        std::optional<pair::HashJob> again = one.match().takeHashJob();
        QVERIFY(again.has_value());
        QCOMPARE(again->secret, lost->secret);
        QCOMPARE(again->pick, rules::Move::Paper);
        QCOMPARE(again->inputs.player2Half, lost->inputs.player2Half);
        const pair::HashResult result = pair::runHashJob(*again);
        QCOMPARE(result.commitment, pair::runHashJob(*lost).commitment);
        one.copy->match.finishHash(result);
        one.copy->settle();
        QCOMPARE(one.match().step(), Step::AwaitAnswer);
        // The round goes on to its end with the other copy.
        two.act([&] { two.match().typeReceived(matchtest::utf8(one.copy->clipboard)); });
        two.act([&] { two.match().pressCount(); });
        two.act([&] { two.match().pick(rules::Move::Rock); });
        one.act([&] { one.match().typeReceived(matchtest::utf8(two.copy->clipboard)); });
        one.act([&] { one.match().pressCount(); });
        two.act([&] { two.match().typeReceived(matchtest::utf8(one.copy->clipboard)); });
        two.act([&] { two.match().pressCount(); });
        QCOMPARE(two.match().step(), Step::AwaitNumber);
        QCOMPARE(two.match().state().game.wins1, 1);
        QCOMPARE(scoreLines(one), scoreLines(two));
    }

    // The file: whole, readable by its owner alone, in a folder of his own;
    // gone when the match is over.
    void fileAndFolder() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/state/knb");
        Seat seat(folder);
        QVERIFY(savedFiles(folder).isEmpty());
        seat.act([&] { seat.match().start(); });
        QCOMPARE(savedFiles(folder).size(), 1);
        QCOMPARE(seat.store->path(), folder + QLatin1Char('/') + savedFiles(folder).first());
        QCOMPARE(modeOf(seat.store->path()), 0600);
        QCOMPARE(modeOf(folder), 0700);
        QFile file(seat.store->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString problem;
        const std::optional<pair::MatchState> saved = storetest::readSaved(file.readAll(), problem);
        QVERIFY2(saved.has_value(), qPrintable(problem));
        QCOMPARE(saved->step, Step::KeyExchange);
        QCOMPARE(saved->ownHalf, seat.copy->clipboard);
        // The lock beside it is the only other file.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        seat.act([&] { seat.match().end(); });
        QVERIFY(savedFiles(folder).isEmpty());
    }

    // A folder that is there already is made private: what others may do
    // goes, what the player allows himself stays as he set it.
    void existingFolderMadePrivate_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("made");
        QTest::newRow("open to all") << 0777 << 0700;
        QTest::newRow("readable by others") << 0755 << 0700;
        QTest::newRow("shared with a group") << 02770 << 0700;
        QTest::newRow("private") << 0700 << 0700;
        QTest::newRow("read-only for the player") << 0500 << 0500;
    }
    void existingFolderMadePrivate() {
        QFETCH(int, mode);
        QFETCH(int, made);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("knb"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        QCOMPARE(modeOf(folder), mode);
        {
            Seat seat(folder);
            QCOMPARE(modeOf(folder), made);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }

    // A match that failed is over: its file goes, and a new start is fresh.
    void failedMatchIsNotResumed() {
        QTemporaryDir dir;
        Seat seat(dir.path());
        seat.match().chooseRole(Role::Player2);
        seat.act([&] { seat.match().start(); });
        seat.act([&] { seat.match().typePeerHalf(matchtest::utf8(QStringLiteral("4321"))); });
        seat.act([&] { seat.match().pressCount(); });
        seat.act([&] { seat.match().typeReceived(matchtest::utf8(QStringLiteral("12345678"))); });
        QCOMPARE(savedFiles(dir.path()).size(), 1);
        seat.act([&] { seat.match().pressCount(); });
        QCOMPARE(seat.match().step(), Step::Failed);
        QVERIFY(savedFiles(dir.path()).isEmpty());
        seat.startAgain();
        QCOMPARE(seat.match().step(), Step::Idle);
    }

    // Files that cannot be used get one message each, are moved aside whole,
    // and the copy starts fresh.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const QByteArray good = savedMidRound();
        // The same match as an earlier build saved it: version 1 kept the
        // key and the running game's score besides the score lines.
        const QByteArray old = earlierSave("classic-player2-picks");
        QTest::newRow("truncated") << good.left(good.size() / 2) << "обрезан или испорчен";
        QTest::newRow("corrupt") << QByteArray("{\"format\": \x01\x02 nonsense")
                                 << "обрезан или испорчен";
        QTest::newRow("empty") << QByteArray() << "обрезан или испорчен";
        QTest::newRow("newer version") << withField(good, "version", 3) << "более новая версия";
        QTest::newRow("older version") << withField(good, "version", 0) << "другая версия";
        QTest::newRow("not a match")
            << withField(good, "format", "something else") << "не сохранённая партия";
        QTest::newRow("missing field")
            << withField(old, "key", QJsonValue()) << "обрезан или испорчен";
        QTest::newRow("missing field, version 2")
            << withField(good, "messages", QJsonValue()) << "обрезан или испорчен";
        QTest::newRow("step of the other role")
            << withField(good, "step", "awaitAnswer") << "не сходятся";
        QTest::newRow("unknown step") << withField(good, "step", "idle") << "обрезан или испорчен";
        QJsonObject game = QJsonDocument::fromJson(old).object().value("game").toObject();
        game.insert("wins1", 5);
        QTest::newRow("score above rounds") << withField(old, "game", game) << "не сходятся";
        QTest::newRow("score above rounds, version 2")
            << withPath(good, "scoreboard.wins1", 5) << "не сходятся";
        QTest::newRow("key the halves do not give")
            << withField(old, "key", QJsonDocument::fromJson(old).object().value("key").toInt() + 1)
            << "не сходятся";
        QTest::newRow("number out of format")
            << withField(good, "outNumber", "12ab") << "не сходятся";
    }

    void badFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("match-old.json"));
        plant(path, bytes);
        Seat seat(dir.path());
        QCOMPARE(seat.messages.size(), 1);
        QVERIFY2(seat.messages.first().contains(why), qPrintable(seat.messages.first()));
        QCOMPARE(seat.match().step(), Step::Idle);
        QVERIFY(!QFileInfo::exists(path));
        const QStringList aside = setAsideFiles(dir.path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(seat.messages.first().contains(aside.first()));
        QFile moved(dir.path() + QStringLiteral("/set-aside/") + aside.first());
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), bytes);
        // Started again, nothing more is said.
        seat.startAgain();
        QVERIFY(seat.messages.isEmpty());
    }

    // The good file of the table above goes on where it stood.
    void goodFileResumes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("match-old.json"));
        plant(path, savedMidRound());
        Seat seat(dir.path());
        QVERIFY(seat.messages.isEmpty());
        QCOMPARE(seat.match().step(), Step::Player2Picks);
        QCOMPARE(seat.store->path(), path);
    }

    // A folder that cannot be made or written: the player is told once, and
    // the match goes on in memory.
    void folderNotWritable() {
        QTemporaryDir dir;
        // A file where the folder should be: not even root can make it.
        QFile blocker(dir.filePath(QStringLiteral("knb")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Seat seat(dir.filePath(QStringLiteral("knb")));
        QCOMPARE(seat.messages.size(), 1);
        QVERIFY(seat.messages.first().contains(QStringLiteral("без сохранения")));
        seat.copy->act([&] { seat.match().start(); });
        QCOMPARE(seat.save(), QString());
        QCOMPARE(seat.match().step(), Step::KeyExchange);

        // A folder that goes away while the copy runs.
        const QString folder = dir.filePath(QStringLiteral("later"));
        Seat later(folder);
        QVERIFY(later.messages.isEmpty());
        later.copy->act([&] { later.match().start(); });
        QCOMPARE(later.save(), QString());
        QVERIFY(QDir(folder).removeRecursively());
        QFile in(folder);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.close();
        later.copy->act([&] { later.match().typePeerHalf(matchtest::utf8(QStringLiteral("12"))); });
        const QString told = later.save();
        QVERIFY(told.contains(QStringLiteral("без сохранения")));
        later.copy->act(
            [&] { later.match().typePeerHalf(matchtest::utf8(QStringLiteral("123"))); });
        QCOMPARE(later.save(), QString());
        QCOMPARE(later.match().step(), Step::KeyExchange);
    }

    // Two copies at once never load or overwrite each other's match.
    void twoCopiesAtOnce() {
        QTemporaryDir dir;
        auto first = std::make_unique<Seat>(dir.path());
        first->act([&] { first->match().start(); });
        const QString firstPath = first->store->path();
        QFile firstFile(firstPath);
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = firstFile.readAll();
        firstFile.close();

        // A second copy while the first runs: it starts fresh, under a name
        // of its own.
        Seat second(dir.path());
        QCOMPARE(second.match().step(), Step::Idle);
        second.match().chooseRole(Role::Player2);
        second.act([&] { second.match().start(); });
        QVERIFY(second.store->path() != firstPath);
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        QCOMPARE(firstFile.readAll(), firstBytes);
        firstFile.close();
        QCOMPARE(savedFiles(dir.path()).size(), 2);

        // The first stops: its match waits; a third copy takes it, and a
        // fourth, started while the third runs, does not.
        const QString half = first->copy->clipboard;
        first.reset();
        Seat third(dir.path());
        QCOMPARE(third.match().step(), Step::KeyExchange);
        QCOMPARE(third.store->path(), firstPath);
        QCOMPARE(third.copy->clipboard, half);
        Seat fourth(dir.path());
        QCOMPARE(fourth.match().step(), Step::Idle);
        fourth.act([&] { fourth.match().start(); });
        QCOMPARE(savedFiles(dir.path()).size(), 3);
    }

    // Matches saved by an earlier build of the game (tests/pair/saved/, all
    // from one classic and one fair match) go on in this one, and play on
    // with each other: the same numbers come out, and both sides agree.
    void earlierSaves() {
        const auto load = [](const char* name) {
            QFile file(QStringLiteral(KNB_SAVED_MATCHES "/%1.json").arg(QLatin1String(name)));
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", name);
            QString problem;
            const std::optional<pair::MatchState> saved =
                storetest::readSaved(file.readAll(), problem);
            if (!saved)
                qFatal("%s refused: %s", name, qPrintable(problem));
            auto copy = std::make_unique<Copy>();
            copy->match.resume(*saved, pair::text::resumed);
            copy->settle();
            return copy;
        };
        const auto sent = [&](const char* name) { return load(name)->match.state().sentNumber; };

        // Classic: Player 1 has sent his number, Player 2 waits for it.
        auto one = load("classic-player1-sent");
        QCOMPARE(one->match.step(), Step::AwaitAnswer);
        QCOMPARE(one->clipboard, sent("classic-player1-sent"));
        auto two = load("classic-player2-awaits-number");
        two->type(one->clipboard);
        two->pressCount();
        QCOMPARE(two->match.step(), Step::Player2Picks);
        two->pick(3);
        // The generator stood where it was saved: the very number of the save
        // made after this pick, and of a copy that went on from the pick.
        QCOMPARE(two->clipboard, sent("classic-player2-sent"));
        auto picks = load("classic-player2-picks");
        picks->pick(3);
        QCOMPARE(picks->clipboard, two->clipboard);
        two->pressCount();
        one->type(two->clipboard);
        one->pressCount();
        QCOMPARE(one->match.step(), Step::Player1Picks);
        QCOMPARE(one->screen().player1Score, two->screen().player1Score);
        QCOMPARE(one->screen().player2Score, two->screen().player2Score);
        QCOMPARE(one->screen().round, QStringLiteral("1"));
        auto halves = load("classic-player1-key-exchange");
        QCOMPARE(halves->match.step(), Step::KeyExchange);
        QCOMPARE(halves->clipboard, halves->screen().ownHalfBox.text);

        // Fair: a commitment worked out again is the one that was sent.
        one = load("fair-player1-committing");
        QCOMPARE(one->match.step(), Step::AwaitAnswer);
        QCOMPARE(one->clipboard, sent("fair-player1-sent"));
        two = load("fair-player2-awaits-number");
        two->type(one->clipboard);
        two->pressCount();
        two->pick(3);
        QCOMPARE(two->match.step(), Step::AwaitOpening);
        QCOMPARE(two->clipboard, sent("fair-player2-sent"));
        one = load("fair-player1-sent");
        one->type(two->clipboard);
        one->pressCount();
        QCOMPARE(one->match.step(), Step::OpeningSent);
        QCOMPARE(one->clipboard, sent("fair-player1-opening-sent"));
        two->type(one->clipboard);
        two->pressCount();
        QCOMPARE(two->match.step(), Step::AwaitNumber);
        QCOMPARE(two->screen().round, QStringLiteral("1"));
        QCOMPARE(one->screen().player1Score, two->screen().player1Score);
        QCOMPARE(one->screen().player2Score, two->screen().player2Score);
        // A check of the opening that was running when the copy stopped.
        auto checking = load("fair-player2-checking-opening");
        QCOMPARE(checking->match.step(), Step::AwaitNumber);
        QCOMPARE(checking->screen().player1Score, two->screen().player1Score);
        QCOMPARE(checking->screen().player2Score, two->screen().player2Score);
    }

    // What the file holds goes back whole.
    void roundTrip() {
        QString problem;
        const QByteArray bytes = savedMidRound();
        const std::optional<pair::MatchState> saved = storetest::readSaved(bytes, problem);
        QVERIFY2(saved.has_value(), qPrintable(problem));
        QCOMPARE(storetest::savedBytes(*saved), bytes);
        QCOMPARE(saved->role, Role::Player2);
        QCOMPARE(saved->step, Step::Player2Picks);
        QCOMPARE(saved->game.move1, rules::Move::Paper);
    }

    // A refused file says which field is wrong and what it should hold, in
    // either version, under the name that version gives the field.
    void refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray good = savedMidRound();
        const QByteArray old = earlierSave("classic-player2-picks");
        const QByteArray oldFair = earlierSave("fair-player2-picks");
        const QString moves =
            QStringLiteral("ожидается \"none\", \"rock\", \"scissors\" или \"paper\"");
        QTest::newRow("display text for a move")
            << withPath(good, "game.move1", "КАМЕНЬ")
            << "файл обрезан или испорчен (поле \"game.move1\": " + moves + ")";
        QTest::newRow("a score line's name for its move")
            << withPath(good, "scoreboard.move1", "КАМЕНЬ   ")
            << "файл обрезан или испорчен (поле \"scoreboard.move1\": " + moves + ")";
        QTest::newRow("a field missing") << withPath(good, "fair.opening", QJsonValue::Undefined)
                                         << "файл обрезан или испорчен (нет поля \"fair.opening\")";
        QTest::newRow("an object missing") << withPath(good, "fair", QJsonValue::Undefined)
                                           << "файл обрезан или испорчен (нет поля \"fair\")";
        QTest::newRow("no object") << withPath(good, "game", 1)
                                   << "файл обрезан или испорчен (поле \"game\": ожидается объект)";
        QTest::newRow("a number as text")
            << withPath(good, "messages", "7")
            << "файл обрезан или испорчен (поле \"messages\": ожидается целое число от "
               "-2147483648 до 2147483647)";
        QTest::newRow("a flag as a number")
            << withPath(good, "halfWakes", 1)
            << "файл обрезан или испорчен (поле \"halfWakes\": ожидается true или false)";
        QTest::newRow("the generator as a number")
            << withPath(good, "generator", 12)
            << "файл обрезан или испорчен (поле \"generator\": ожидается число от 0 до "
               "18446744073709551615 в кавычках)";
        QTest::newRow("an unknown role")
            << withPath(good, "role", "player3")
            << "файл обрезан или испорчен (поле \"role\": ожидается \"player1\" или \"player2\")";
        QTest::newRow("version 1's key in version 2")
            << withPath(good, "key", 1196) << "в файле лишнее поле \"key\" (в версии 2 такого нет)";
        QTest::newRow("version 1's score in version 2")
            << withPath(good, "game.wins1", 0)
            << "в файле лишнее поле \"game.wins1\" (в версии 2 такого нет)";
        QTest::newRow("a step of the other role")
            << withPath(good, "step", "awaitAnswer")
            << "данные в нём не сходятся (поле \"step\": у Игрока 2 в классической игре такого "
               "шага нет)";
        QTest::newRow("never judged")
            << withPath(good, "scoreboard.judged", false)
            << "данные в нём не сходятся (поле \"scoreboard.judged\": после обмена половинами "
               "ожидается true)";
        QTest::newRow("a fair half in classic play")
            << withPath(good, "ownHalf", "0123")
            << "данные в нём не сходятся (поле \"ownHalf\": в классической игре ожидаются четыре "
               "цифры, первая — не 0)";
        QTest::newRow("a version too new")
            << withPath(good, "version", 3)
            << "её записала более новая версия игры (поле \"version\": эта версия читает 1 и 2)";
        // Version 1, under its own names.
        QTest::newRow("version 1: display text for a move")
            << withPath(old, "game.move1", "КАМЕНЬ")
            << "файл обрезан или испорчен (поле \"game.move1\": " + moves + ")";
        QTest::newRow("version 1: a move for a score line's name")
            << withPath(old, "scoreboard.moveName1", "rock")
            << "файл обрезан или испорчен (поле \"scoreboard.moveName1\": ожидается \"\", "
               "\"КАМЕНЬ   \", \"НОЖНИЦЫ  \" или \"БУМАГА   \")";
        QTest::newRow("version 1: a fair half in classic play")
            << withPath(withPath(old, "ownHalfText", "0123"), "ownHalf", 123)
            << "данные в нём не сходятся (поле \"ownHalfText\": в классической игре ожидаются "
               "четыре цифры, первая — не 0)";
        const int key = QJsonDocument::fromJson(old).object().value("key").toInt();
        QTest::newRow("version 1: a key the halves do not give")
            << withPath(old, "key", key + 1)
            << QStringLiteral("данные в нём не сходятся (поле \"key\": ожидается %1 — ключ, "
                              "который дают половины)")
                   .arg(key);
        QTest::newRow("version 1: the half twice, differing")
            << withPath(old, "ownHalf", 1234)
            << QStringLiteral("данные в нём не сходятся (поле \"ownHalf\": ожидается %1 — число "
                              "из поля \"ownHalfText\")")
                   .arg(QJsonDocument::fromJson(old).object().value("ownHalfText").toString());
        QTest::newRow("version 1: the score twice, differing")
            << withPath(withPath(old, "game.wins1", 1), "game.round", 1)
            << "данные в нём не сходятся (поле \"game.wins1\": ожидается 0 — число из поля "
               "\"scoreboard.wins1\" (0 во время обмена половинами))";
        QTest::newRow("version 1: a fair round out of step")
            << withPath(oldFair, "fair.round", 2)
            << "данные в нём не сходятся (поле \"fair.round\": ожидается 1 — номер тура честной "
               "игры)";
        QTest::newRow("version 1: fair halves not the match's")
            << withPath(oldFair, "fair.player1Half", "0999")
            << QStringLiteral("данные в нём не сходятся (поле \"fair.player1Half\": ожидается "
                              "\"%1\" — половина Игрока 1 (пустая, пока нет честной партии))")
                   .arg(QJsonDocument::fromJson(oldFair)
                            .object()
                            .value("fair")
                            .toObject()
                            .value("player1Half")
                            .toString());
        QTest::newRow("version 1: a field it never had")
            << withPath(old, "comment", "mine")
            << "в файле лишнее поле \"comment\" (в версии 1 такого нет)";
    }

    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QString why;
        QVERIFY(!storetest::readSaved(bytes, why).has_value());
        QCOMPARE(why, problem);
    }

    // Every match an earlier build saved reads back, once written in the
    // current version, as the very same state, which writes the same again.
    void earlierSavesWrittenAnew() {
        QDirIterator files(QStringLiteral(KNB_SAVED_MATCHES), {QStringLiteral("*.json")});
        int read = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            QString problem;
            const std::optional<pair::MatchState> old =
                storetest::readSaved(bytesOf(path), problem);
            QVERIFY2(old.has_value(), qPrintable(path + QLatin1Char(' ') + problem));
            const QByteArray anew = storetest::savedBytes(*old);
            QCOMPARE(QJsonDocument::fromJson(anew).object().value("version").toInt(), 2);
            const std::optional<pair::MatchState> again = storetest::readSaved(anew, problem);
            QVERIFY2(again.has_value(), qPrintable(path + QLatin1Char(' ') + problem));
            QCOMPARE(QString::fromStdString(matchtest::firstDifference(*old, *again)), QString());
            QCOMPARE(storetest::savedBytes(*again), anew);
            ++read;
        }
        QCOMPARE(read, 12);
    }

    // The file holds moves, never the names the score lines show for them:
    // those come from the moves when the match is shown again.
    void savedWithoutDisplayText() {
        Copy one, two;
        one.match.chooseRole(Role::Player1);
        two.match.chooseRole(Role::Player2);
        one.act([&] { one.match.start(); });
        two.act([&] { two.match.start(); });
        one.act([&] { one.match.typePeerHalf(matchtest::utf8(two.clipboard)); });
        one.pressCount();
        two.act([&] { two.match.typePeerHalf(matchtest::utf8(one.clipboard)); });
        two.pressCount();
        one.pick(1);
        two.type(one.clipboard);
        two.pressCount();
        two.pick(3);
        two.pressCount();
        const QString shown = matchtest::q(two.screen().player1Score);
        QVERIFY(shown.contains(QStringLiteral("КАМЕНЬ")));
        const QByteArray bytes = storetest::savedBytes(two.match.state());
        for (const char c : bytes)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, bytes.constData());
        const QJsonObject scoreboard =
            QJsonDocument::fromJson(bytes).object().value("scoreboard").toObject();
        QCOMPARE(scoreboard.value("move1").toString(), QStringLiteral("rock"));
        QCOMPARE(scoreboard.value("move2").toString(), QStringLiteral("paper"));
        QString problem;
        const std::optional<pair::MatchState> saved = storetest::readSaved(bytes, problem);
        QVERIFY2(saved.has_value(), qPrintable(problem));
        Copy again;
        again.match.resume(*saved, pair::text::resumed);
        QCOMPARE(matchtest::q(again.screen().player1Score), shown);
        QCOMPARE(matchtest::q(again.screen().player2Score),
                 matchtest::q(two.screen().player2Score));
    }

    // The examples of docs/saved-match.md are files this build writes, byte
    // for byte, and go on as their text says.
    void documentedClassicExample() {
        const QByteArray example = documentedExample("classic");
        QString problem;
        const std::optional<pair::MatchState> saved = storetest::readSaved(example, problem);
        QVERIFY2(saved.has_value(), qPrintable(problem));
        QCOMPARE(storetest::savedBytes(*saved), example);
        Copy two;
        two.match.resume(*saved, pair::text::resumed);
        two.settle();
        QCOMPARE(two.match.step(), Step::AwaitNumber);
        // His number of round 1 is offered again.
        QCOMPARE(matchtest::utf8(two.clipboard), saved->sentNumber);
        QCOMPARE(matchtest::q(two.screen().round), QStringLiteral("1"));
        // Player 1's number of round 2 reads as rock; scissors lose to it.
        two.pressCount();
        QCOMPARE(two.match.step(), Step::Player2Picks);
        QCOMPARE(two.match.state().game.move1, rules::Move::Rock);
        two.pick(2);
        QCOMPARE(two.match.step(), Step::Player2Sent);
        two.pressCount();
        QCOMPARE(two.match.step(), Step::AwaitNumber);
        QCOMPARE(matchtest::q(two.screen().round), QStringLiteral("2"));
        QCOMPARE(two.match.state().game.wins1, 1);
        QCOMPARE(two.match.state().game.wins2, 1);
        QCOMPARE(two.match.state().game.verdict, rules::Verdict::Lost);
    }

    void documentedFairExample() {
        const QByteArray example = documentedExample("fair");
        QString problem;
        const std::optional<pair::MatchState> saved = storetest::readSaved(example, problem);
        QVERIFY2(saved.has_value(), qPrintable(problem));
        QCOMPARE(storetest::savedBytes(*saved), example);
        // Its opening was made at the cost fair play fixes.
        Copy two;
        two.match.hashCost = pair::fair::protocolCost;
        two.match.resume(*saved, pair::text::resumed);
        two.settle();
        // The check ran again and opened the commitment: Player 1 played
        // scissors, which paper loses to.
        QCOMPARE(two.match.step(), Step::AwaitNumber);
        QCOMPARE(two.match.state().game.move1, rules::Move::Scissors);
        QCOMPARE(two.match.state().game.verdict, rules::Verdict::Lost);
        QCOMPARE(matchtest::q(two.screen().round), QStringLiteral("2"));
        QCOMPARE(two.match.state().game.wins1, 1);
        QCOMPARE(two.match.state().fair.previous, saved->fair.current);
    }
};

QTEST_GUILESS_MAIN(MatchFileTest)
#include "test_matchfile.moc"
