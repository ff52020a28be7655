// SPDX-License-Identifier: MIT
// A pairtoss match kept on disk: written after every step and read back by a
// copy that starts again, bad files set aside and reported, a folder that
// cannot be written, and two copies on one machine that never take each
// other's match.

#include "savedmatch.h"
#include "storesupport.h"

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
        QTest::newRow("truncated") << good.left(good.size() / 2) << "обрезан или испорчен";
        QTest::newRow("corrupt") << QByteArray("{\"format\": \x01\x02 nonsense")
                                 << "обрезан или испорчен";
        QTest::newRow("empty") << QByteArray() << "обрезан или испорчен";
        QTest::newRow("newer version") << withField(good, "version", 2) << "более новая версия";
        QTest::newRow("older version") << withField(good, "version", 0) << "другая версия";
        QTest::newRow("not a match")
            << withField(good, "format", "something else") << "не сохранённая партия";
        QTest::newRow("missing field")
            << withField(good, "key", QJsonValue()) << "обрезан или испорчен";
        QTest::newRow("step of the other role")
            << withField(good, "step", "awaitAnswer") << "не сходятся";
        QTest::newRow("unknown step") << withField(good, "step", "idle") << "обрезан или испорчен";
        QJsonObject game = QJsonDocument::fromJson(good).object().value("game").toObject();
        game.insert("wins1", 5);
        QTest::newRow("score above rounds") << withField(good, "game", game) << "не сходятся";
        QTest::newRow("key the halves do not give")
            << withField(good, "key",
                         QJsonDocument::fromJson(good).object().value("key").toInt() + 1)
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
};

QTEST_GUILESS_MAIN(MatchFileTest)
#include "test_matchfile.moc"
