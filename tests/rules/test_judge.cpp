// SPDX-License-Identifier: MIT
// The round judge and the board geometry shared by both games: who wins,
// which counter moves, which names the score lines show, which cell a press
// or a key picks, and the board as the web page receives it.

#include "boardgeometry.h"
#include "gamestate.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include <QtTest>

using rules::Move;
using rules::Role;
using rules::Verdict;

namespace {

const QString rock = QStringLiteral("КАМЕНЬ   ");
const QString scissors = QStringLiteral("НОЖНИЦЫ  ");
const QString paper = QStringLiteral("БУМАГА   ");

// A game already under way, so that counters that must not move show it.
rules::GameState runningGame() {
    rules::GameState state;
    state.verdict = Verdict::Lost;
    state.wins1 = 4;
    state.wins2 = 7;
    state.roundNo = 11;
    state.moveName1 = paper.toStdString();
    state.moveName2 = rock.toStdString();
    return state;
}

} // namespace

class TestJudge : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void movesOutOfRange_data();
    void movesOutOfRange();
    void cellAt_data();
    void cellAt();
    void cellForKey_data();
    void cellForKey();
    void boardLayout_data();
    void boardLayout();
};

void TestJudge::outcome_data() {
    QTest::addColumn<Role>("role");
    QTest::addColumn<Move>("move1");
    QTest::addColumn<Move>("move2");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("wins1");
    QTest::addColumn<int>("wins2");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");

    // Player 1's side: the verdict seen by the player whose role is Player1.
    constexpr Move R = Move::Rock, S = Move::Scissors, P = Move::Paper;
    struct Row {
        Move move1, move2;
        Verdict verdict;
        int wins1, wins2;
        QString name1, name2;
    };
    const Row rows[] = {
        {R, R, Verdict::Draw, 4, 7, rock, rock},
        {R, S, Verdict::Won, 5, 7, rock, scissors},
        {R, P, Verdict::Lost, 4, 8, rock, paper},
        {S, R, Verdict::Lost, 4, 8, scissors, rock},
        {S, S, Verdict::Draw, 4, 7, scissors, scissors},
        {S, P, Verdict::Won, 5, 7, scissors, paper},
        {P, R, Verdict::Won, 5, 7, paper, rock},
        {P, S, Verdict::Lost, 4, 8, paper, scissors},
        {P, P, Verdict::Draw, 4, 7, paper, paper},
    };
    // Player 2 sees wins and losses the other way round; any role other than
    // Player1 is judged as Player 2, None included.
    const auto turned = [](Verdict verdict) {
        return verdict == Verdict::Won    ? Verdict::Lost
               : verdict == Verdict::Lost ? Verdict::Won
                                          : verdict;
    };
    for (const auto& [role, name] :
         {std::pair{Role::Player1, "Player1"}, std::pair{Role::Player2, "Player2"},
          std::pair{Role::None, "None"}}) {
        for (const Row& row : rows) {
            QTest::addRow("role %s: %d vs %d", name, rules::digitOf(row.move1),
                          rules::digitOf(row.move2))
                << role << row.move1 << row.move2
                << (role == Role::Player1 ? row.verdict : turned(row.verdict)) << row.wins1
                << row.wins2 << row.name1 << row.name2;
        }
    }
}

void TestJudge::outcome() {
    QFETCH(Role, role);
    QFETCH(Move, move1);
    QFETCH(Move, move2);
    QFETCH(Verdict, verdict);
    QFETCH(int, wins1);
    QFETCH(int, wins2);
    QFETCH(QString, name1);
    QFETCH(QString, name2);

    rules::GameState state = runningGame();
    state.move1 = move1;
    state.move2 = move2;
    rules::judgeRound(state, role);

    QCOMPARE(state.verdict, verdict);
    QCOMPARE(state.wins1, wins1);
    QCOMPARE(state.wins2, wins2);
    QCOMPARE(QString::fromStdString(state.moveName1), name1);
    QCOMPARE(QString::fromStdString(state.moveName2), name2);
    // Nine characters as the player reads them; in UTF-8 the Cyrillic
    // letters take two bytes each.
    QCOMPARE(core::length(state.moveName1), std::size_t{9});
    QCOMPARE(core::length(state.moveName2), std::size_t{9});
    QVERIFY(state.moveName1.size() > 9 && state.moveName2.size() > 9);
    QCOMPARE(state.roundNo, 11); // the window counts rounds, not the judge
    QCOMPARE(state.move1, move1);
    QCOMPARE(state.move2, move2);
}

void TestJudge::movesOutOfRange_data() {
    QTest::addColumn<int>("move1");
    QTest::addColumn<int>("move2");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");

    // The running game shows paper for Player 1 and rock for Player 2.
    QTest::newRow("2 vs 24") << 2 << 24 << scissors << rock;
    QTest::newRow("24 vs 3") << 24 << 3 << paper << paper;
    QTest::newRow("both 0") << 0 << 0 << paper << rock;
    QTest::newRow("1 vs 0") << 1 << 0 << rock << rock;
    QTest::newRow("4 vs 2") << 4 << 2 << paper << scissors;
    QTest::newRow("-1 vs 1") << -1 << 1 << paper << rock;
}

// A side with no move (None, or any value that is not one of the three)
// scores nothing: only the other side's name changes.
void TestJudge::movesOutOfRange() {
    QFETCH(int, move1);
    QFETCH(int, move2);
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    for (const Role role : {Role::Player1, Role::Player2}) {
        rules::GameState state = runningGame();
        state.move1 = static_cast<Move>(move1);
        state.move2 = static_cast<Move>(move2);
        rules::judgeRound(state, role);
        QCOMPARE(state.verdict, Verdict::Lost);
        QCOMPARE(state.wins1, 4);
        QCOMPARE(state.wins2, 7);
        QCOMPARE(QString::fromStdString(state.moveName1), name1);
        QCOMPARE(QString::fromStdString(state.moveName2), name2);
    }
}

void TestJudge::cellAt_data() {
    QTest::addColumn<int>("boardOffset");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cell");

    // The exchange game's board: grid 17..356 x 107..230, lines at 128, 240.
    QTest::newRow("left edge") << 0 << 17 << 150 << 0;
    QTest::newRow("first line") << 0 << 128 << 150 << 0;
    QTest::newRow("second line") << 0 << 240 << 150 << 0;
    QTest::newRow("right edge") << 0 << 356 << 150 << 0;
    QTest::newRow("top edge") << 0 << 70 << 107 << 0;
    QTest::newRow("bottom edge") << 0 << 70 << 230 << 0;
    QTest::newRow("left of grid") << 0 << 10 << 150 << 0;
    QTest::newRow("right of grid") << 0 << 360 << 150 << 0;
    QTest::newRow("above grid") << 0 << 70 << 60 << 0;
    QTest::newRow("cell 1 top-left") << 0 << 18 << 108 << 1;
    QTest::newRow("cell 1 bottom-right") << 0 << 127 << 229 << 1;
    QTest::newRow("cell 2 just past the line") << 0 << 129 << 108 << 2;
    QTest::newRow("cell 2 before the line") << 0 << 239 << 229 << 2;
    QTest::newRow("cell 3 left") << 0 << 241 << 150 << 3;
    QTest::newRow("cell 3 right") << 0 << 355 << 150 << 3;
    // The game against the computer: the same grid 40 px higher, 67..190.
    QTest::newRow("raised top edge") << 40 << 70 << 67 << 0;
    QTest::newRow("raised bottom edge") << 40 << 70 << 190 << 0;
    QTest::newRow("raised first line") << 40 << 128 << 100 << 0;
    QTest::newRow("raised cell 1 top") << 40 << 18 << 68 << 1;
    QTest::newRow("raised cell 3 bottom") << 40 << 355 << 189 << 3;
    QTest::newRow("raised cell 2") << 40 << 129 << 68 << 2;
    QTest::newRow("below the raised grid") << 40 << 70 << 200 << 0;
    QTest::newRow("above the unraised grid") << 0 << 70 << 80 << 0;
}

void TestJudge::cellAt() {
    QFETCH(int, boardOffset);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, cell);
    rules::BoardGeometry geometry;
    geometry.boardOffset = boardOffset;
    QCOMPARE(geometry.cellAt(x, y), cell);
}

void TestJudge::cellForKey_data() {
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("cell");

    QTest::newRow("1") << 0x31 << 1;
    QTest::newRow("2") << 0x32 << 2;
    QTest::newRow("3") << 0x33 << 3;
    QTest::newRow("pad 1") << 0x61 << 1;
    QTest::newRow("pad 2") << 0x62 << 2;
    QTest::newRow("pad 3") << 0x63 << 3;
    QTest::newRow("0") << 0x30 << 0;
    QTest::newRow("4") << 0x34 << 0;
    QTest::newRow("pad 0") << 0x60 << 0;
    QTest::newRow("pad 4") << 0x64 << 0;
    QTest::newRow("Esc") << 0x1B << 0;
    QTest::newRow("Enter") << 0x0D << 0;
    QTest::newRow("unmapped") << 0 << 0;
}

void TestJudge::cellForKey() {
    QFETCH(int, virtualKey);
    QFETCH(int, cell);
    QCOMPARE(rules::BoardGeometry::cellForKey(virtualKey), cell);
}

void TestJudge::boardLayout_data() {
    QTest::addColumn<int>("boardOffset");
    QTest::addColumn<int>("scoreOffset");
    QTest::addColumn<QPoint>("verdictPlace"); // before the score offset
    QTest::addColumn<int>("digitTop");
    QTest::addColumn<QPoint>("noneAt");
    QTest::addColumn<QPoint>("drawAt");

    using G = rules::BoardGeometry;
    const QPoint pair(G::pairVerdictPlace.x, G::pairVerdictPlace.y);
    const QPoint solo(G::soloVerdictPlace.x, G::soloVerdictPlace.y);
    QTest::newRow("pairtoss") << 0 << 0 << pair << 120 << QPoint(280, 430) << QPoint(278, 430);
    QTest::newRow("solotoss") << G::soloBoardOffset << G::soloScoreOffset << solo << 80
                              << QPoint(288, 206) << QPoint(286, 206);
    // A picture that failed to load leaves the versus-computer game unraised.
    QTest::newRow("solotoss unraised")
        << 0 << 0 << solo << 120 << QPoint(288, 286) << QPoint(286, 286);
}

// The board the page picks and draws by is the geometry's: every pixel of
// the window and a margin round it lies in the rectangle of the cell that
// cellAt answers, and in none where it answers none; the digits, the
// picture and each verdict's picture stand where the desktop draws them.
void TestJudge::boardLayout() {
    QFETCH(int, boardOffset);
    QFETCH(int, scoreOffset);
    QFETCH(QPoint, verdictPlace);
    QFETCH(int, digitTop);
    QFETCH(QPoint, noneAt);
    QFETCH(QPoint, drawAt);
    using nlohmann::json;
    using G = rules::BoardGeometry;
    const G geometry{boardOffset, scoreOffset};
    const json layout = json::parse(
        rules::boardLayoutJson(geometry, {verdictPlace.x(), verdictPlace.y()}, texts::Language()));
    const auto point = [](rules::Point p) { return json::array({p.x, p.y}); };

    const json& cells = layout.at("cells");
    QCOMPARE(cells.size(), std::size_t{3});
    int inside = 0;
    for (int y = -10; y < 560; ++y) {
        for (int x = -10; x < 390; ++x) {
            int picked = 0;
            for (const json& cell : cells) {
                const json& r = cell.at("rect");
                if (x >= r[0] && x < r[0].get<int>() + r[2].get<int>() && y >= r[1] &&
                    y < r[1].get<int>() + r[3].get<int>()) {
                    QVERIFY2(picked == 0,
                             qPrintable(QStringLiteral("(%1, %2) in two cells").arg(x).arg(y)));
                    picked = cell.at("cell");
                }
            }
            if (picked != geometry.cellAt(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) picks %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(picked)
                                     .arg(geometry.cellAt(x, y))));
            inside += picked != 0 ? 1 : 0;
        }
    }
    // The three insides, 110 + 111 + 115 pixels wide and 122 high.
    QCOMPARE(inside, (110 + 111 + 115) * 122);

    for (int cell = 1; cell <= 3; ++cell) {
        const json& c = cells[static_cast<std::size_t>(cell - 1)];
        QCOMPARE(c.at("cell").get<int>(), cell);
        QCOMPARE(c.at("digit"), point(geometry.digitPos(cell)));
        QCOMPARE(c.at("digit")[1].get<int>(), digitTop);
        // Named by the move it picks, as the score lines write it.
        const QString name = QString::fromStdString(c.at("name").get<std::string>());
        QCOMPARE(
            name,
            QString::fromStdString(rules::moveName(rules::moveForDigit(cell))).trimmed().toLower());
    }
    QCOMPARE(layout.at("picture"), point(geometry.picturePos()));
    QCOMPARE(layout.at("picture"), json::array({19, 105 - boardOffset}));
    QCOMPARE(layout.at("grid"), json::array({17, 107 - boardOffset, 356, 230 - boardOffset}));
    QCOMPARE(layout.at("lines"), json::array({128, 240}));

    const json& verdicts = layout.at("verdicts");
    QCOMPARE(verdicts.size(), std::size_t{4});
    const rules::Point place = geometry.verdictPlace({verdictPlace.x(), verdictPlace.y()});
    std::set<std::string> names;
    for (const Verdict verdict : {Verdict::None, Verdict::Draw, Verdict::Won, Verdict::Lost}) {
        const json& v = verdicts.at(rules::verdictWord(verdict));
        QCOMPARE(v.at("picture").get<int>(), G::verdictPicture(verdict));
        QCOMPARE(v.at("at"), point(G::verdictPos(verdict, place)));
        names.insert(v.at("name").get<std::string>());
    }
    // Each picture told in words of its own.
    QCOMPARE(names.size(), std::size_t{4});
    QVERIFY(names.count(std::string()) == 0);
    // The pictures knb1 to knb4 of the data folder, and the draw's 2 px.
    QCOMPARE(verdicts.at("lost").at("picture").get<int>(), 1);
    QCOMPARE(verdicts.at("won").at("picture").get<int>(), 2);
    QCOMPARE(verdicts.at("draw").at("picture").get<int>(), 3);
    QCOMPARE(verdicts.at("none").at("picture").get<int>(), 4);
    QCOMPARE(verdicts.at("none").at("at"), json::array({noneAt.x(), noneAt.y()}));
    QCOMPARE(verdicts.at("won").at("at"), json::array({noneAt.x(), noneAt.y()}));
    QCOMPARE(verdicts.at("lost").at("at"), json::array({noneAt.x(), noneAt.y()}));
    QCOMPARE(verdicts.at("draw").at("at"), json::array({drawAt.x(), drawAt.y()}));
}

QTEST_GUILESS_MAIN(TestJudge)
#include "test_judge.moc"
