// SPDX-License-Identifier: MIT
#include "matchfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <utility>

namespace pair {
namespace {

using rules::Move;
using rules::Role;
using rules::Verdict;

// Compared for equality when reading, so raising it makes matchFromJson refuse files written with
// a lower number unless code to read them is added.
constexpr int formatVersion = 1;
const QString formatName = QStringLiteral("knb-pairtoss-match");

// Pairs an enum value with its spelling in the file. One table serves both directions: nameOf
// writes from it and Reader::named looks it up.
template <class T> struct Named {
    T value;
    const char* name;
};

// These spellings are part of the file format: changing one makes files that hold the old spelling
// unreadable. Enum values themselves are not stored, so reordering the enum does no harm.
const std::array<Named<Step>, 10> stepNames{{
    {Step::KeyExchange, "keyExchange"},
    {Step::Player1Picks, "player1Picks"},
    {Step::Committing, "committing"},
    {Step::AwaitAnswer, "awaitAnswer"},
    {Step::OpeningSent, "openingSent"},
    {Step::AwaitNumber, "awaitNumber"},
    {Step::Player2Picks, "player2Picks"},
    {Step::Player2Sent, "player2Sent"},
    {Step::AwaitOpening, "awaitOpening"},
    {Step::CheckingOpening, "checkingOpening"},
}};
const std::array<Named<Role>, 2> roleNames{
    {{Role::Player1, "player1"}, {Role::Player2, "player2"}}};
const std::array<Named<Play>, 2> playNames{{{Play::Classic, "classic"}, {Play::Fair, "fair"}}};
const std::array<Named<Move>, 4> moveNames{{{Move::None, "none"},
                                            {Move::Rock, "rock"},
                                            {Move::Scissors, "scissors"},
                                            {Move::Paper, "paper"}}};
const std::array<Named<Verdict>, 4> verdictNames{{{Verdict::None, "none"},
                                                  {Verdict::Draw, "draw"},
                                                  {Verdict::Won, "won"},
                                                  {Verdict::Lost, "lost"}}};

// A value with no entry in the table gives an empty string. That is still written, but matches no
// name on reading, so the file is refused; a new enum value therefore needs its entry in the
// table.
template <class T, std::size_t N> QString nameOf(const std::array<Named<T>, N>& names, T value) {
    for (const Named<T>& named : names)
        if (named.value == value)
            return QString::fromLatin1(named.name);
    return {};
}

// Reads the fields of a JSON object, remembering whether any was missing or
// of the wrong kind.
class Reader {
public:
    explicit Reader(const QJsonObject& object) : object_(object) {}

    // Covers only the fields asked for so far, so it must be checked after the last read that
    // matters.
    bool ok() const { return ok_; }

    // Accepts 3 and 3.0, refuses 3.5, "3" and a missing key. The 0 returned on failure is only a
    // filler, which the caller must discard once ok() is false.
    int integer(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        // The default is not a whole number, so a value of another kind could not pass the test
        // below even without isDouble().
        const double number = value.toDouble(-1.5);
        // Whole numbers of 32 bits only; the range is checked before any
        // conversion, which would be undefined for a larger value.
        if (!value.isDouble() || !(number >= -2147483648.0 && number <= 2147483647.0) ||
            number != std::trunc(number)) {
            ok_ = false;
            return 0;
        }
        return static_cast<int>(number);
    }
    // Nothing is converted: a number or null in place of a string is a failure and yields an empty
    // string. An empty string that is really in the file is accepted.
    QString text(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isString())
            ok_ = false;
        return value.toString();
    }
    bool flag(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isBool())
            ok_ = false;
        return value.toBool();
    }
    // On failure the result is an empty object, so a Reader made from it fails on its own fields
    // instead of crashing.
    QJsonObject object(const char* key) {
        const QJsonValue value = object_.value(QLatin1String(key));
        if (!value.isObject())
            ok_ = false;
        return value.toObject();
    }
    // Matching is exact, including case. An unknown name clears ok_ and returns the first entry, a
    // valid enum value that means nothing here.
    template <class T, std::size_t N>
    T named(const char* key, const std::array<Named<T>, N>& names) {
        const QString name = text(key);
        for (const Named<T>& entry : names)
            if (name == QLatin1String(entry.name))
                return entry.value;
        ok_ = false;
        return names[0].value;
    }

private:
    // Held by value because callers pass temporaries, such as the result of root.object("game"); a
    // reference would dangle.
    QJsonObject object_;
    // Goes from true to false and never back, which lets a caller read a whole object and check
    // once.
    bool ok_ = true;
};

QString ru(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// QJsonObject keeps its keys sorted, so the order of the pairs below does not affect the bytes.
// Each key must match the one matchFromJson reads, in name and in kind.
QByteArray matchToJson(const SavedMatch& s) {
    // The scoreboard is stored apart from the game although both have wins and move names; neither
    // is worked out from the other on reading.
    const auto score = [](const Scoreboard& b) {
        return QJsonObject{{"judged", b.judged},       {"wins1", b.wins1},
                           {"wins2", b.wins2},         {"round", b.round},
                           {"moveName1", b.moveName1}, {"moveName2", b.moveName2}};
    };
    const rules::GameState& g = s.game;
    // The game's role is not written: matchFromJson copies it from the root's role, so the file
    // cannot hold two that differ.
    const QJsonObject game{{"pick", nameOf(moveNames, g.pick)},
                           {"verdict", nameOf(verdictNames, g.verdict)},
                           {"move1", nameOf(moveNames, g.move1)},
                           {"move2", nameOf(moveNames, g.move2)},
                           {"wins1", g.wins1},
                           {"wins2", g.wins2},
                           {"round", g.roundNo},
                           {"moveName1", g.moveName1},
                           {"moveName2", g.moveName2}};
    const FairRound& f = s.fair;
    // Converts from UTF-8, as toStdString converts back to it on reading.
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    const QJsonObject fair{{"player1Half", text(f.player1Half)},
                           {"player2Half", text(f.player2Half)},
                           {"round", f.round},
                           {"previous", text(f.previous)},
                           {"current", text(f.current)},
                           {"commitment", text(f.commitment)},
                           {"pick", nameOf(moveNames, f.pick)},
                           {"secret", text(f.secret)},
                           {"opening", text(f.opening)}};
    const QJsonObject root{{"format", formatName},
                           {"version", formatVersion},
                           {"role", nameOf(roleNames, s.role)},
                           {"play", nameOf(playNames, s.play)},
                           {"step", nameOf(stepNames, s.step)},
                           {"ownHalf", s.ownHalf},
                           {"peerHalf", s.peerHalf},
                           {"key", s.key},
                           {"messages", s.messages},
                           {"ownHalfText", s.ownHalfText},
                           {"peerHalfText", s.peerHalfText},
                           {"received", s.received},
                           {"outNumber", s.outNumber},
                           {"halfWakes", s.halfWakes},
                           {"generator", QString::number(s.generator)},
                           {"game", game},
                           {"scoreboard", score(s.scoreboard)},
                           {"fair", fair}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The checks run from the outside in: JSON, format, version, fields, then consistency. The first
// to fail sets problem; on success problem is left untouched.
std::optional<SavedMatch> matchFromJson(const QByteArray& bytes, QString& problem) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An array at the top level is valid JSON but still refused, as the fields need an object.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        problem = ru("файл обрезан или испорчен");
        return std::nullopt;
    }
    Reader root(document.object());
    // A missing format reads as an empty string and ends here too, so the ok() check after the
    // version can fail only because of the version.
    if (root.text("format") != formatName) {
        problem = ru("это не сохранённая партия");
        return std::nullopt;
    }
    // With formatVersion 1, a 2 is reported as newer; a missing version or 1.5 comes back as 0 and
    // is reported as merely different.
    const int version = root.integer("version");
    if (!root.ok() || version != formatVersion) {
        problem = version > formatVersion ? ru("её записала более новая версия игры")
                                          : ru("её записала другая версия игры");
        return std::nullopt;
    }
    // From here fields are read without stopping at a failure, so s may hold fillers until the
    // combined check below.
    SavedMatch s;
    s.role = root.named("role", roleNames);
    s.play = root.named("play", playNames);
    s.step = root.named("step", stepNames);
    s.ownHalf = root.integer("ownHalf");
    s.peerHalf = root.integer("peerHalf");
    s.key = root.integer("key");
    s.messages = root.integer("messages");
    s.ownHalfText = root.text("ownHalfText");
    s.peerHalfText = root.text("peerHalfText");
    s.received = root.text("received");
    s.outNumber = root.text("outNumber");
    s.halfWakes = root.flag("halfWakes");
    bool generatorRead = false;
    // Kept as text because integer() takes only 32 bits, and a double is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992. The flag is separate since text()
    // accepts any string, "12x" included.
    s.generator = root.text("generator").toULongLong(&generatorRead);

    Reader game(root.object("game"));
    // Needs s.role, read above.
    s.game.role = s.role;
    s.game.pick = game.named("pick", moveNames);
    s.game.verdict = game.named("verdict", verdictNames);
    s.game.move1 = game.named("move1", moveNames);
    s.game.move2 = game.named("move2", moveNames);
    s.game.wins1 = game.integer("wins1");
    s.game.wins2 = game.integer("wins2");
    s.game.roundNo = game.integer("round");
    s.game.moveName1 = game.text("moveName1");
    s.game.moveName2 = game.text("moveName2");

    Reader score(root.object("scoreboard"));
    s.scoreboard.judged = score.flag("judged");
    s.scoreboard.wins1 = score.integer("wins1");
    s.scoreboard.wins2 = score.integer("wins2");
    s.scoreboard.round = score.integer("round");
    s.scoreboard.moveName1 = score.text("moveName1");
    s.scoreboard.moveName2 = score.text("moveName2");

    Reader fair(root.object("fair"));
    FairRound& f = s.fair;
    f.player1Half = fair.text("player1Half").toStdString();
    f.player2Half = fair.text("player2Half").toStdString();
    f.round = fair.integer("round");
    f.previous = fair.text("previous").toStdString();
    f.current = fair.text("current").toStdString();
    f.commitment = fair.text("commitment").toStdString();
    f.pick = fair.named("pick", moveNames);
    f.secret = fair.text("secret").toStdString();
    f.opening = fair.text("opening").toStdString();

    // Must come before the consistency check: a filler such as 0 or a table's first entry could
    // pass there as real data.
    if (!root.ok() || !game.ok() || !score.ok() || !fair.ok() || !generatorRead) {
        problem = ru("файл обрезан или испорчен");
        return std::nullopt;
    }
    // Fields that are each well formed can still contradict one another. An empty result means
    // they agree; otherwise its text goes into the message.
    if (!Match::inconsistency(s).isEmpty()) {
        problem = ru("данные в нём не сходятся (%1)").arg(Match::inconsistency(s));
        return std::nullopt;
    }
    return s;
}

} // namespace pair
