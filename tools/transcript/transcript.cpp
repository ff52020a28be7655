// SPDX-License-Identifier: MIT
// Plays pairtoss matches between two copies of the game's session, A and B,
// and prints every action, every number carried, and what each copy's screen
// shows after it, one line per event. Everything random comes from the seed:
// the copies' halves, noise digits and secrets, and the players' choices
// (their picks, the slips of their fingers, Enter or the button). The same
// seed prints the same bytes wherever the program is built, so two builds of
// the game can be compared by their transcripts.
//
//   transcript <seed> <rounds> [classic|fair|both] [test|protocol|<ops>:<bytes>] [<language>]
//
// The fourth argument is what one of fair play's hashes costs: libsodium's
// least (test, the default), the protocol's own, or passes and memory. The
// last is the language both copies speak, a catalogue's code ("en"); without
// it they speak Russian, the source language. The numbers, the moves and the
// scores are the same in every language: only the texts differ.

#include "pairsession.h"
#include "screenfields.h"

#include <sodium.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using pair::Effects;
using pair::PairSession;
using pair::Play;
using pair::Screen;
using pair::Shown;
using rules::Move;
using rules::Role;

// splitmix64: the one generator behind the players and the system's random
// source, so that the run depends on the seed alone.
struct Draws {
    std::uint64_t state;
    std::uint64_t next() {
        state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
    bool chance(std::uint32_t percent) { return below(100) < percent; }
};

Draws systemDraws{0};

// Fair play's random source, replaced by the seeded one: fair halves and
// secrets come out the same on every run with the same seed, wherever the
// program is built. Draws below a bound as libsodium's randombytes_uniform
// does, rejecting the biased part of the range.
std::uint32_t seededUniform(std::uint32_t upperBound) {
    if (upperBound < 2)
        return 0;
    const std::uint32_t least = (1U + ~upperBound) % upperBound;
    std::uint32_t r = 0;
    do
        r = static_cast<std::uint32_t>(systemDraws.next() >> 32);
    while (r < least);
    return r % upperBound;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// What a copy shows, field by field, as name and printed value.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Prints the screen's fields (screenfields.h) as the transcript's lines show
// them; the verdict's stamp is no thing shown, and the page's paste button
// no part of the match; both are left out.
class FieldPrinter : public pair::FieldVisitor {
public:
    void text(const char* name, const std::string& value) override {
        fields.emplace_back(name, quoted(value));
    }
    void flag(const char* name, bool on) override { fields.emplace_back(name, on ? "on" : "off"); }
    void shown(const char* name, const Shown& value) override {
        fields.emplace_back(name, value.shown ? quoted(value.text) : std::string("hidden"));
    }
    void choice(const char* name, Role role, Play play) override {
        fields.emplace_back(name, std::string(role == Role::Player1 ? "player1" : "player2") +
                                      (play == Play::Fair ? " fair" : " classic"));
    }
    void move(const char* name, Move value) override {
        fields.emplace_back(name, rules::moveWord(value));
    }
    void verdict(const char* name, rules::Verdict value) override {
        fields.emplace_back(name, rules::verdictWord(value));
    }
    void stamp(const char*, int) override {}
    void paste(const char*, bool) override {}

    Fields fields;
};

Fields fieldsOf(const Screen& screen) {
    FieldPrinter printer;
    pair::forEachField(screen, printer);
    return printer.fields;
}

// One copy of the game and its player.
struct Seat {
    char name;
    PairSession session;
    Fields shown;
    std::string clipboard;
    Screen screen; // as the last effects showed it
};

std::string line;

void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// Hands the seat's session an action and ends the event's line with what
// changed on its screen, what it put on the clipboard, and the error box it
// showed.
void act(Seat& seat, const std::string& event, const pair::Action& action) {
    const Effects effects = seat.session.act(action);
    std::string what = event;
    if (effects.error)
        what += " (error box: " + *effects.error + ")";
    line = std::string(1, seat.name) + " " + what;
    seat.screen = effects.screen;
    const Fields now = fieldsOf(effects.screen);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (seat.shown.size() != now.size() || seat.shown[i].second != now[i].second)
            line += " | " + now[i].first + "=" + now[i].second;
    seat.shown = now;
    if (effects.clipboard) {
        seat.clipboard = *effects.clipboard;
        line += " | clipboard=" + quoted(seat.clipboard);
    }
    print(line);
    // A hash the copy asked for runs now, as the window's runner would run it.
    if (effects.hashJob)
        act(seat, "hash done", pair::act::HashDone{pair::runHashJob(*effects.hashJob)});
}

void pressCount(Seat& seat) {
    if (!seat.screen.countEnabled) {
        print(std::string(1, seat.name) + " count asleep");
        return;
    }
    act(seat, "count", pair::act::PressCount{});
}

// A number the player pasted, sometimes with blanks around it where the box
// has room for them.
std::string pasted(Draws& draws, const std::string& number, bool room) {
    if (!room)
        return number;
    switch (draws.below(8)) {
    case 0:
        return " " + number;
    case 1:
        return number + " ";
    default:
        return number;
    }
}

// The same number with one slip of the finger: a digit changed, one left out,
// or a letter O typed for a digit.
std::string slipped(Draws& draws, const std::string& number) {
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < number.size(); ++i)
        if (number[i] >= '0' && number[i] <= '9')
            digits.push_back(i);
    std::string wrong = number;
    const std::size_t at = digits[draws.below(static_cast<std::uint32_t>(digits.size()))];
    const std::uint32_t kind = draws.below(3);
    if (kind == 0)
        wrong.erase(at, 1);
    else if (kind == 1)
        wrong[at] = 'O';
    else
        wrong[at] = static_cast<char>('0' + (wrong[at] - '0' + 1 + draws.below(9)) % 10);
    return wrong;
}

// Carries the number on one copy's clipboard into the other's receive box,
// and takes it there with the count button or Enter. A slip of the finger is
// typed first now and then; a copy that refuses it gets the number again.
void carry(Draws& draws, Seat& from, Seat& to, bool fair) {
    const std::string number = from.clipboard;
    print(std::string(1, from.name) + " sends " + quoted(number));
    // An eight-digit number carries a checksum that a changed digit breaks
    // for good, so there a changed digit is left out instead.
    if (draws.chance(15)) {
        std::string wrong = slipped(draws, number);
        if (number.size() <= 8 && wrong.find('O') == std::string::npos &&
            wrong.size() == number.size())
            wrong.pop_back();
        act(to, "pastes " + quoted(wrong), pair::act::Type{pair::Box::Receive, wrong});
        if (draws.chance(50))
            act(to, "enter", pair::act::Enter{pair::Box::Receive});
        else
            pressCount(to);
    }
    const std::string text =
        pasted(draws, number, fair && to.session.match().role() == Role::Player2);
    act(to, "pastes " + quoted(text), pair::act::Type{pair::Box::Receive, text});
    if (draws.chance(30))
        act(to, "enter", pair::act::Enter{pair::Box::Receive});
    else
        pressCount(to);
}

void pick(Draws& draws, Seat& seat) {
    const Move move = rules::moveForDigit(static_cast<int>(draws.below(3)) + 1);
    act(seat, std::string("picks ") + rules::moveWord(move), pair::act::Pick{move});
}

void playMatch(Draws& draws, Play play, int rounds, const pair::fair::HashCost& cost,
               const texts::Language& language) {
    const bool fair = play == Play::Fair;
    print(std::string("# match: ") + (fair ? "fair" : "classic") + ", " + std::to_string(rounds) +
          " rounds");
    Seat a{'A', PairSession(language), {}, {}, {}};
    Seat b{'B', PairSession(language), {}, {}, {}};
    for (Seat* seat : {&a, &b}) {
        seat->session.match().hashCost = cost;
        act(*seat, "opens", pair::act::Show{});
    }
    act(a, "chooses player 1", pair::act::ChooseRole{Role::Player1});
    act(b, "chooses player 2", pair::act::ChooseRole{Role::Player2});
    if (fair) {
        act(a, "chooses fair play", pair::act::ChoosePlay{Play::Fair});
        act(b, "chooses fair play", pair::act::ChoosePlay{Play::Fair});
    }
    act(a, "presses match", pair::act::PressMatch{});
    act(b, "presses match", pair::act::PressMatch{});
    // The halves change hands, typed digit by digit as a player does.
    for (const auto& seats : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        Seat* from = seats.first;
        Seat* to = seats.second;
        const std::string half = from->clipboard;
        print(std::string(1, from->name) + " sends " + quoted(half));
        for (std::size_t n = 1; n <= half.size(); ++n) {
            const std::string typed = half.substr(0, n);
            act(*to, "types half " + quoted(typed), pair::act::Type{pair::Box::PeerHalf, typed});
        }
        if (draws.chance(50))
            act(*to, "enter in half box", pair::act::Enter{pair::Box::PeerHalf});
        else
            pressCount(*to);
    }
    for (int round = 1; round <= rounds; ++round) {
        print("# round " + std::to_string(round));
        pick(draws, a);
        carry(draws, a, b, fair);
        pick(draws, b);
        if (!fair) {
            if (draws.chance(30))
                act(b, "enter in send box", pair::act::Enter{pair::Box::Send});
            else
                pressCount(b);
            carry(draws, b, a, fair);
        } else {
            carry(draws, b, a, fair);
            // Player 1's opening goes out; he counts on to the next round.
            pressCount(a);
            carry(draws, a, b, fair);
        }
    }
    act(a, "presses match", pair::act::PressMatch{});
    act(b, "presses match", pair::act::PressMatch{});
}

int usage() {
    std::fputs(
        "usage: transcript <seed> <rounds> [classic|fair|both] [test|protocol|<ops>:<bytes>] "
        "[<language>]\n",
        stderr);
    return 2;
}

bool readNumber(const char* text, unsigned long long& value) {
    if (!*text)
        return false;
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *end == '\0' && text[0] != '-';
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0;
    unsigned long long rounds = 0;
    if (argc < 3 || argc > 6 || !readNumber(argv[1], seed) || !readNumber(argv[2], rounds) ||
        rounds > 100000)
        return usage();
    const std::string ways = argc > 3 ? argv[3] : "both";
    if (ways != "classic" && ways != "fair" && ways != "both")
        return usage();
    pair::fair::HashCost cost{crypto_pwhash_argon2id_OPSLIMIT_MIN,
                              crypto_pwhash_argon2id_MEMLIMIT_MIN};
    const std::string costText = argc > 4 ? argv[4] : "test";
    if (costText == "protocol") {
        cost = pair::fair::protocolCost;
    } else if (costText != "test") {
        const std::size_t colon = costText.find(':');
        unsigned long long ops = 0;
        unsigned long long bytes = 0;
        if (colon == std::string::npos || !readNumber(costText.substr(0, colon).c_str(), ops) ||
            !readNumber(costText.substr(colon + 1).c_str(), bytes))
            return usage();
        cost = {ops, static_cast<std::size_t>(bytes)};
    }

    texts::Language language;
    if (argc > 5) {
        const std::optional<texts::Language> asked = texts::Language::withCode(argv[5]);
        if (!asked)
            return usage();
        language = *asked;
    }

    systemDraws.state = seed ^ 0x5eed5eed5eed5eedULL;
    // The stream's first 16 draws stay unused: the pinned transcripts
    // (tests/transcript) were taken while libsodium's start drew its 16-byte
    // canary from this stream.
    for (int unused = 0; unused < 16; ++unused)
        systemDraws.next();
    pair::fair::setUniformSource(seededUniform);
    if (sodium_init() < 0) {
        std::fputs("transcript: libsodium could not be initialised\n", stderr);
        return 1;
    }
    // The copies seed their generators from the clock: here a clock whose
    // readings follow from the seed.
    auto clock = std::make_shared<Draws>(Draws{seed});
    core::Random::setClock([clock] { return clock->next(); });
    Draws players{seed * 0x2545f4914f6cdd1dULL + 1};

    print("# transcript: seed " + std::to_string(seed) + ", " + std::to_string(rounds) +
          " rounds, " + ways + ", cost " + costText +
          (argc > 5 ? ", language " + std::string(language.code()) : std::string()));
    if (ways != "fair")
        playMatch(players, Play::Classic, static_cast<int>(rounds), cost, language);
    if (ways != "classic")
        playMatch(players, Play::Fair, static_cast<int>(rounds), cost, language);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
