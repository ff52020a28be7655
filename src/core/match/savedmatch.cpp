// SPDX-License-Identifier: MIT
// The saved match as JSON (docs/saved-match.md). One table lists every field
// of the file, with its name in each version and its place in the state: the
// writer walks it to write the current version, the reader to read either.
#include "savedmatch.h"

#include "conv.h"
#include "jsonwriter.h"
#include "matchcheck.h"
#include "matchkey.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <variant>
#include <vector>

namespace pair {
namespace {

using nlohmann::json;
using rules::Move;
using rules::Role;
using rules::Verdict;

constexpr int formatVersion = 2; // written, and read
constexpr int oldestVersion = 1; // still read
const std::string formatName = "knb-pairtoss-match";

// Where a field's value stands in the state.
template <class T> using Place = T& (*)(MatchState&);

// A score line's move name ("КАМЕНЬ   ", or empty for none): version 2 saves
// the move it names, version 1 saved the name itself.
struct ShownMove {
    Place<std::string> at;
};

// A fact that version 1 saved besides the state it follows from, and that
// must agree with it: a whole number or a text, the value the state gives
// for it (nothing where any value of its kind was taken), and what that
// value is, for the player (a msgid of the context "saved match refused").
struct Echo {
    bool integer;
    std::optional<json> (*expected)(const MatchState&);
    const char* meaning;
};

using Value =
    std::variant<Place<std::string>, Place<int>, Place<bool>, Place<Move>, Place<Verdict>,
                 Place<Role>, Place<Play>, Place<Step>, Place<core::Random>, ShownMove, Echo>;

struct Field {
    // The field's name in version 2, "game.round" for one inside an object;
    // null for what version 2 derives and saves no more.
    const char* name;
    // Its name in version 1, or null where version 1 had none.
    const char* oldName;
    Value value;
};

// The score of the running game as version 1 saved it a second time: the
// score lines' own, and nothing yet while the key exchange has not started
// the match's score.
template <class T> std::optional<json> pastKeyExchange(const MatchState& s, const T& value) {
    return s.step == Step::KeyExchange ? json(T()) : json(value);
}

// clang-format off
const Field fields[] = {
    {"role", "role", +[](MatchState& s) -> Role& { return s.role; }},
    {"play", "play", +[](MatchState& s) -> Play& { return s.play; }},
    {"step", "step", +[](MatchState& s) -> Step& { return s.step; }},
    {"ownHalf", "ownHalfText", +[](MatchState& s) -> std::string& { return s.ownHalf; }},
    {"peerHalf", "peerHalf", +[](MatchState& s) -> int& { return s.peerHalf; }},
    {"peerHalfText", "peerHalfText", +[](MatchState& s) -> std::string& { return s.peerHalfBox; }},
    {"received", "received", +[](MatchState& s) -> std::string& { return s.receiveBox; }},
    {"outNumber", "outNumber", +[](MatchState& s) -> std::string& { return s.sentNumber; }},
    {"messages", "messages", +[](MatchState& s) -> int& { return s.messages; }},
    {"halfWakes", "halfWakes", +[](MatchState& s) -> bool& { return s.halfCountAwake; }},
    {"generator", "generator", +[](MatchState& s) -> core::Random& { return s.random; }},
    {"game.pick", "game.pick", +[](MatchState& s) -> Move& { return s.game.pick; }},
    {"game.verdict", "game.verdict", +[](MatchState& s) -> Verdict& { return s.game.verdict; }},
    {"game.move1", "game.move1", +[](MatchState& s) -> Move& { return s.game.move1; }},
    {"game.move2", "game.move2", +[](MatchState& s) -> Move& { return s.game.move2; }},
    {"game.round", "game.round", +[](MatchState& s) -> int& { return s.game.roundNo; }},
    {"scoreboard.judged", "scoreboard.judged", +[](MatchState& s) -> bool& { return s.judged; }},
    {"scoreboard.round", "scoreboard.round", +[](MatchState& s) -> int& { return s.shownRound; }},
    {"scoreboard.wins1", "scoreboard.wins1", +[](MatchState& s) -> int& { return s.game.wins1; }},
    {"scoreboard.wins2", "scoreboard.wins2", +[](MatchState& s) -> int& { return s.game.wins2; }},
    {"scoreboard.move1", "scoreboard.moveName1",
     ShownMove{+[](MatchState& s) -> std::string& { return s.game.moveName1; }}},
    {"scoreboard.move2", "scoreboard.moveName2",
     ShownMove{+[](MatchState& s) -> std::string& { return s.game.moveName2; }}},
    {"fair.previous", "fair.previous", +[](MatchState& s) -> std::string& { return s.fair.previous; }},
    {"fair.current", "fair.current", +[](MatchState& s) -> std::string& { return s.fair.current; }},
    {"fair.commitment", "fair.commitment",
     +[](MatchState& s) -> std::string& { return s.fair.commitment; }},
    {"fair.pick", "fair.pick", +[](MatchState& s) -> Move& { return s.fair.pick; }},
    {"fair.secret", "fair.secret", +[](MatchState& s) -> std::string& { return s.fair.secret; }},
    {"fair.opening", "fair.opening", +[](MatchState& s) -> std::string& { return s.fair.opening; }},
    // What version 1 saved twice, or saved although the rest gives it.
    {nullptr, "ownHalf",
     Echo{true, [](const MatchState& s) -> std::optional<json> {
                    return core::strToIntOr(s.ownHalf, -1); },
          "число из поля \"ownHalfText\""}},
    {nullptr, "key",
     Echo{true, [](const MatchState& s) -> std::optional<json> {
                    // During the key exchange it still held the last match's.
                    if (s.step == Step::KeyExchange)
                        return std::nullopt;
                    return s.key; },
          "ключ, который дают половины"}},
    {nullptr, "game.wins1",
     Echo{true, [](const MatchState& s) { return pastKeyExchange(s, s.game.wins1); },
          "число из поля \"scoreboard.wins1\" (0 во время обмена половинами)"}},
    {nullptr, "game.wins2",
     Echo{true, [](const MatchState& s) { return pastKeyExchange(s, s.game.wins2); },
          "число из поля \"scoreboard.wins2\" (0 во время обмена половинами)"}},
    {nullptr, "game.moveName1",
     Echo{false, [](const MatchState& s) { return pastKeyExchange(s, s.game.moveName1); },
          "текст из поля \"scoreboard.moveName1\" (пустой во время обмена половинами)"}},
    {nullptr, "game.moveName2",
     Echo{false, [](const MatchState& s) { return pastKeyExchange(s, s.game.moveName2); },
          "текст из поля \"scoreboard.moveName2\" (пустой во время обмена половинами)"}},
    {nullptr, "fair.round",
     Echo{true, [](const MatchState& s) -> std::optional<json> { return s.fairRound(); },
          "номер тура честной игры"}},
    {nullptr, "fair.player1Half",
     Echo{false, [](const MatchState& s) -> std::optional<json> { return s.fair.player1Half; },
          "половина Игрока 1 (пустая, пока нет честной партии)"}},
    {nullptr, "fair.player2Half",
     Echo{false, [](const MatchState& s) -> std::optional<json> { return s.fair.player2Half; },
          "половина Игрока 2 (пустая, пока нет честной партии)"}},
};
// clang-format on

template <class T> struct Named {
    T value;
    const char* name;
};

const Named<Role> roleNames[] = {{Role::Player1, "player1"}, {Role::Player2, "player2"}};
const Named<Play> playNames[] = {{Play::Classic, "classic"}, {Play::Fair, "fair"}};
const Move moves[] = {Move::None, Move::Rock, Move::Scissors, Move::Paper};
const Verdict verdicts[] = {Verdict::None, Verdict::Draw, Verdict::Won, Verdict::Lost};

const char* nameOf(Role role) {
    for (const Named<Role>& named : roleNames)
        if (named.value == role)
            return named.name;
    return "";
}
const char* nameOf(Play play) {
    for (const Named<Play>& named : playNames)
        if (named.value == play)
            return named.name;
    return "";
}

// The move a score line names; None for an empty line and for a text that
// is no move's name.
Move shownMove(const std::string& name) {
    for (const Move move : moves)
        if (rules::moveName(move) == name)
            return move;
    return Move::None;
}

// Why a saved match is refused, in the player's language: the catalogues'
// context "saved match refused".
std::string say(const texts::Language& language, const char* msgid,
                std::initializer_list<std::string_view> arguments = {}) {
    return texts::trf(language, "saved match refused", msgid, arguments);
}

// "a", "b" или "c", for the player: the values a field takes.
std::string oneOf(const std::vector<std::string>& words, const texts::Language& language) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            list += i + 1 == words.size() ? say(language, " или ") : ", ";
        list += core::jsonQuoted(words[i]);
    }
    return list;
}

// Whole numbers of 32 bits only, written as integers or as reals with
// nothing after the point; the range is checked before any conversion.
std::optional<int> integerOf(const json& value) {
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    } else if (value.is_number_float()) {
        const double n = value.get<double>();
        if (n >= -2147483648.0 && n <= 2147483647.0 && n == std::trunc(n))
            return static_cast<int>(n);
    }
    return std::nullopt;
}

const char* const expectedInteger = "ожидается целое число от -2147483648 до 2147483647";
const char* const expectedText = "ожидается текст в кавычках";

// Writes one field's value as JSON.
struct Writer {
    MatchState& s;
    std::string operator()(Place<std::string> at) const { return core::jsonQuoted(at(s)); }
    std::string operator()(Place<int> at) const { return std::to_string(at(s)); }
    std::string operator()(Place<bool> at) const { return at(s) ? "true" : "false"; }
    std::string operator()(Place<Move> at) const {
        return core::jsonQuoted(rules::moveWord(at(s)));
    }
    std::string operator()(Place<Verdict> at) const {
        return core::jsonQuoted(rules::verdictWord(at(s)));
    }
    std::string operator()(Place<Role> at) const { return core::jsonQuoted(nameOf(at(s))); }
    std::string operator()(Place<Play> at) const { return core::jsonQuoted(nameOf(at(s))); }
    std::string operator()(Place<Step> at) const {
        const char* name = meaningOf(at(s)).savedName;
        return core::jsonQuoted(name ? name : "");
    }
    std::string operator()(Place<core::Random> at) const {
        return core::jsonQuoted(std::to_string(at(s).state()));
    }
    std::string operator()(ShownMove shown) const {
        return core::jsonQuoted(rules::moveWord(shownMove(shown.at(s))));
    }
    std::string operator()(Echo) const { return {}; }
};

// Reads one field's value into the state; returns what was expected when the
// value is not one.
struct Reader {
    const json& value;
    MatchState& s;
    int version;
    const texts::Language& language;

    std::string expected(const std::vector<std::string>& words) const {
        return say(language, "ожидается %1", {oneOf(words, language)});
    }

    template <class T, std::size_t N> std::string named(T& into, const Named<T> (&names)[N]) const {
        if (value.is_string())
            for (const Named<T>& entry : names)
                if (value.get<std::string>() == entry.name) {
                    into = entry.value;
                    return {};
                }
        std::vector<std::string> words;
        for (const Named<T>& entry : names)
            words.push_back(entry.name);
        return expected(words);
    }
    template <class T, std::size_t N, class Word>
    std::string word(T& into, const T (&values)[N], Word wordOf) const {
        if (value.is_string())
            for (const T candidate : values)
                if (value.get<std::string>() == wordOf(candidate)) {
                    into = candidate;
                    return {};
                }
        std::vector<std::string> words;
        for (const T candidate : values)
            words.push_back(wordOf(candidate));
        return expected(words);
    }

    std::string operator()(Place<std::string> at) const {
        if (!value.is_string())
            return say(language, expectedText);
        at(s) = value.get<std::string>();
        return {};
    }
    std::string operator()(Place<int> at) const {
        const std::optional<int> n = integerOf(value);
        if (!n)
            return say(language, expectedInteger);
        at(s) = *n;
        return {};
    }
    std::string operator()(Place<bool> at) const {
        if (!value.is_boolean())
            return say(language, "ожидается true или false");
        at(s) = value.get<bool>();
        return {};
    }
    std::string operator()(Place<Move> at) const { return word(at(s), moves, rules::moveWord); }
    std::string operator()(Place<Verdict> at) const {
        return word(at(s), verdicts, rules::verdictWord);
    }
    std::string operator()(Place<Role> at) const { return named(at(s), roleNames); }
    std::string operator()(Place<Play> at) const { return named(at(s), playNames); }
    std::string operator()(Place<Step> at) const {
        const std::optional<Step> step =
            value.is_string() ? stepNamed(value.get<std::string>()) : std::nullopt;
        if (step) {
            at(s) = *step;
            return {};
        }
        std::vector<std::string> words;
        for (int i = 0; i <= static_cast<int>(Step::Failed); ++i)
            if (const char* name = meaningOf(static_cast<Step>(i)).savedName)
                words.push_back(name);
        return expected(words);
    }
    std::string operator()(Place<core::Random> at) const {
        const std::string digits = value.is_string() ? value.get<std::string>() : std::string();
        const bool fits = !digits.empty() && digits.size() <= 20 &&
                          core::isDigits(digits, digits.size()) &&
                          (digits.size() < 20 || digits <= "18446744073709551615");
        if (!fits)
            return say(language, "ожидается число от 0 до 18446744073709551615 в кавычках");
        std::uint64_t n = 0;
        for (char c : digits)
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        at(s).seed(n);
        return {};
    }
    std::string operator()(ShownMove shown) const {
        if (version >= 2) {
            Move move = Move::None;
            const std::string why = word(move, moves, rules::moveWord);
            if (why.empty())
                shown.at(s) = rules::moveName(move);
            return why;
        }
        std::vector<std::string> names;
        for (const Move move : moves)
            names.push_back(rules::moveName(move));
        if (value.is_string())
            for (const std::string& name : names)
                if (value.get<std::string>() == name) {
                    shown.at(s) = name;
                    return {};
                }
        return expected(names);
    }
    std::string operator()(Echo echo) const {
        if (echo.integer ? !integerOf(value) : !value.is_string())
            return say(language, echo.integer ? expectedInteger : expectedText);
        return {};
    }
};

// What version 2 derives rather than saves: the match key from both halves,
// and fair play's record of the halves its commitments are tied to. During
// the key exchange neither is known yet; halves out of their format derive
// nothing (the checks then name them).
void derive(MatchState& s) {
    s.key = 0;
    s.fair.player1Half.clear();
    s.fair.player2Half.clear();
    if (s.step == Step::KeyExchange || !core::isDigits(s.ownHalf, 4) || s.peerHalf < lowestHalf ||
        s.peerHalf > highestHalf)
        return;
    const int own = core::strToInt(s.ownHalf);
    const bool player1 = s.role == Role::Player1;
    s.key = player1 ? combinedKey(own, s.peerHalf) : combinedKey(s.peerHalf, own);
    if (s.play == Play::Fair && s.peerHalf >= 0 && s.peerHalf <= 999) {
        // Four digits, as fair play writes a half below 1000.
        std::string peer = std::to_string(s.peerHalf);
        peer.insert(0, 4 - peer.size(), '0');
        s.fair.player1Half = player1 ? s.ownHalf : peer;
        s.fair.player2Half = player1 ? peer : s.ownHalf;
    }
}

// A field's name split into its object ("" at the top) and its key.
std::pair<std::string, std::string> splitName(const char* name) {
    const std::string full = name;
    const std::size_t dot = full.find('.');
    if (dot == std::string::npos)
        return {{}, full};
    return {full.substr(0, dot), full.substr(dot + 1)};
}

const char* nameIn(const Field& field, int version) {
    return version >= 2 ? field.name : field.oldName;
}

// The name a version gives a field named in the current one.
std::string nameIn(const std::string& current, int version) {
    for (const Field& field : fields)
        if (field.name && current == field.name && field.oldName)
            return nameIn(field, version);
    return current;
}

const char* const corrupt = "файл обрезан или испорчен";

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

} // namespace

std::string matchToJson(const MatchState& match) {
    MatchState s = match;
    // Each object's fields by name, as JSON; the objects among the top's.
    std::map<std::string, std::map<std::string, std::string>> objects;
    for (const Field& field : fields) {
        if (!field.name)
            continue;
        const auto [object, key] = splitName(field.name);
        objects[object][key] = std::visit(Writer{s}, field.value);
    }
    std::map<std::string, std::string>& top = objects[""];
    top["format"] = core::jsonQuoted(formatName);
    top["version"] = std::to_string(formatVersion);
    core::JsonWriter document(true);
    for (const auto& [name, members] : objects) {
        if (name.empty())
            continue;
        core::JsonWriter nested = document.nested();
        for (const auto& [key, value] : members)
            nested.json(key.c_str(), value);
        top[name] = nested.done();
    }
    for (const auto& [key, value] : top)
        document.json(key.c_str(), value);
    return document.done() + "\n";
}

std::optional<MatchState> matchFromJson(const std::string& bytes, std::string& problem,
                                        const texts::Language& language) {
    problem.clear();
    const json document = json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = say(language, corrupt);
        return std::nullopt;
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() ||
        format->get<std::string>() != formatName) {
        problem = say(language, "это не сохранённая партия (в поле \"format\" ожидается %1)",
                      {core::jsonQuoted(formatName)});
        return std::nullopt;
    }
    const auto versionField = document.find("version");
    const std::optional<int> version =
        versionField == document.end() ? std::nullopt : integerOf(*versionField);
    if (!version || *version < oldestVersion || *version > formatVersion) {
        const std::string who = say(language, version && *version > formatVersion
                                                  ? "её записала более новая версия игры"
                                                  : "её записала другая версия игры");
        problem = say(language, "%1 (поле \"version\": эта версия читает %2 и %3)",
                      {who, std::to_string(oldestVersion), std::to_string(formatVersion)});
        return std::nullopt;
    }

    MatchState s;
    // Version 1's second copies of facts, checked once the state is whole.
    std::vector<std::pair<const Field*, json>> echoes;
    // The fields this version has, by object, for the check of what is left.
    std::map<std::string, std::set<std::string>> known{{"", {"format", "version"}}};
    for (const Field& field : fields) {
        const char* name = nameIn(field, *version);
        if (!name)
            continue;
        const auto [object, key] = splitName(name);
        known[object].insert(key);
        if (!object.empty())
            known[""].insert(object);
        const json* holder = &document;
        if (!object.empty()) {
            const auto at = document.find(object);
            if (at == document.end() || !at->is_object()) {
                problem = say(language,
                              at == document.end() ? "%1 (нет поля %2)"
                                                   : "%1 (поле %2: ожидается объект)",
                              {say(language, corrupt), quoted(object)});
                return std::nullopt;
            }
            holder = &*at;
        }
        const auto at = holder->find(key);
        if (at == holder->end()) {
            problem = say(language, "%1 (нет поля %2)", {say(language, corrupt), quoted(name)});
            return std::nullopt;
        }
        const std::string why = std::visit(Reader{*at, s, *version, language}, field.value);
        if (!why.empty()) {
            problem =
                say(language, "%1 (поле %2: %3)", {say(language, corrupt), quoted(name), why});
            return std::nullopt;
        }
        if (std::holds_alternative<Echo>(field.value))
            echoes.emplace_back(&field, *at);
    }
    for (const auto& [object, keys] : known) {
        const json& holder = object.empty() ? document : document.at(object);
        for (const auto& member : holder.items())
            if (!keys.count(member.key())) {
                const std::string name =
                    object.empty() ? member.key() : object + "." + member.key();
                problem = say(language, "в файле лишнее поле %1 (в версии %2 такого нет)",
                              {quoted(name), std::to_string(*version)});
                return std::nullopt;
            }
    }

    derive(s);
    if (const std::optional<Inconsistency> wrong = inconsistencyOf(s, language)) {
        problem = say(language, "данные в нём не сходятся (поле %1: %2)",
                      {quoted(nameIn(wrong->field, *version)), wrong->reason});
        return std::nullopt;
    }
    for (const auto& [field, value] : echoes) {
        const Echo& echo = std::get<Echo>(field->value);
        const std::optional<json> expected = echo.expected(s);
        if (!expected)
            continue;
        const bool same =
            echo.integer ? integerOf(value) == integerOf(*expected) : value == *expected;
        if (!same) {
            // What was expected, as JSON writes it: every echo is a number
            // or a text.
            const std::string shown = echo.integer
                                          ? std::to_string(integerOf(*expected).value_or(0))
                                          : core::jsonQuoted(expected->get<std::string>());
            problem = say(language, "данные в нём не сходятся (поле %1: ожидается %2 — %3)",
                          {quoted(field->oldName), shown, say(language, echo.meaning)});
            return std::nullopt;
        }
    }
    return s;
}

} // namespace pair
