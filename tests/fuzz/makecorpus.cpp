// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets: a handful of small inputs for
// each, every kind of bitmap, help texts, received numbers good and broken,
// digit strings, integers, and action sequences that play a few rounds.
//   makecorpus <corpus-folder>
// The output is kept in the repository; the target regen_fuzz_corpus runs
// this again.

#include "exchange.h"
#include "pairactions.h"
#include "random.h"
#include "savedmatch.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

fs::path root;

void write(const std::string& target, const std::string& name, const Bytes& bytes) {
    const fs::path folder = root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

void put16(Bytes& b, std::uint32_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8 & 0xff);
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// ---- bitmaps ----

constexpr int width = 5; // odd, so that rows need padding
constexpr int height = 3;

struct Bmp {
    std::uint32_t headerBytes = 40;
    int w = width;
    int h = height; // negative: top-down
    unsigned bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> colours; // 0xRRGGBB
    std::vector<std::uint32_t> masks;   // after a 40-byte header, or inside a longer one
    Bytes pixels;

    Bytes bytes() const {
        Bytes info;
        put32(info, headerBytes);
        if (headerBytes == 12) {
            put16(info, static_cast<std::uint32_t>(w));
            put16(info, static_cast<std::uint32_t>(h));
            put16(info, 1);
            put16(info, bits);
        } else {
            put32(info, static_cast<std::uint32_t>(w));
            put32(info, static_cast<std::uint32_t>(h));
            put16(info, 1);
            put16(info, bits);
            put32(info, compression);
            put32(info, static_cast<std::uint32_t>(pixels.size()));
            put32(info, 2835);
            put32(info, 2835);
            put32(info, headerBytes == 12 ? 0 : static_cast<std::uint32_t>(colours.size()));
            put32(info, 0);
            if (headerBytes > 40)
                for (std::size_t i = 0; i < 4; ++i)
                    put32(info, i < masks.size() ? masks[i] : 0);
            while (info.size() < headerBytes)
                info += '\0';
        }
        if (headerBytes == 40)
            for (const std::uint32_t mask : masks)
                put32(info, mask);
        for (const std::uint32_t c : colours) {
            info += static_cast<char>(c & 0xff);
            info += static_cast<char>(c >> 8 & 0xff);
            info += static_cast<char>(c >> 16 & 0xff);
            if (headerBytes != 12)
                info += '\0';
        }
        Bytes file = "BM";
        put32(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
        put32(file, 0);
        put32(file, static_cast<std::uint32_t>(14 + info.size()));
        return file + info + pixels;
    }
};

// Rows of an uncompressed bitmap: each pixel from value(x, y), packed at the
// bit count, rows padded to four bytes.
template <class Value> Bytes rows(int bits, Value value) {
    Bytes out;
    for (int y = 0; y < height; ++y) {
        Bytes row;
        std::uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            if (bits < 8) {
                acc = acc << bits | v;
                filled += bits;
                if (filled == 8) {
                    row += static_cast<char>(acc);
                    acc = 0;
                    filled = 0;
                }
            } else {
                for (int i = 0; i < bits / 8; ++i)
                    row += static_cast<char>(v >> (8 * i) & 0xff);
            }
        }
        if (filled > 0)
            row += static_cast<char>(acc << (8 - filled));
        while (row.size() % 4 != 0)
            row += '\0';
        out += row;
    }
    return out;
}

const std::vector<std::uint32_t> palette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

void bitmaps() {
    const std::string t = "fuzz_picture";
    {
        Bmp b;
        b.pixels =
            rows(24, [](int x, int y) { return std::uint32_t(x * 50 | y * 80 << 8 | 0x40 << 16); });
        write(t, "rgb24.bmp", b.bytes());
        b.h = -height;
        write(t, "rgb24-topdown.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 1;
        b.colours = {0x000000, 0xffffff};
        b.pixels = rows(1, [](int x, int y) { return std::uint32_t((x + y) % 2); });
        write(t, "mono.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 4;
        b.colours = palette16;
        b.pixels = rows(4, [](int x, int y) { return std::uint32_t((x + 5 * y) % 16); });
        write(t, "pal4.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 8;
        b.colours = {0x102030, 0x405060, 0x708090, 0xa0b0c0}; // a short table
        b.pixels = rows(8, [](int x, int y) { return std::uint32_t((x + y) % 4); });
        write(t, "pal8-short-table.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 16;
        b.pixels = rows(16, [](int x, int y) { return std::uint32_t(x << 10 | y << 5 | (x + y)); });
        write(t, "rgb555.bmp", b.bytes());
        b.compression = 3;
        b.masks = {0xf800, 0x07e0, 0x001f};
        write(t, "bitfields565.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 32;
        b.pixels =
            rows(32, [](int x, int y) { return std::uint32_t(x * 40 << 16 | y * 90 << 8 | 0x7f); });
        write(t, "rgb32.bmp", b.bytes());
        b.headerBytes = 108;
        b.compression = 6;
        b.masks = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
        write(t, "alpha-bitfields-v4.bmp", b.bytes());
        b.headerBytes = 124;
        b.compression = 3;
        b.h = -height;
        write(t, "bitfields-v5-topdown.bmp", b.bytes());
    }
    {
        Bmp b;
        b.headerBytes = 12;
        b.bits = 8;
        for (std::uint32_t i = 0; i < 256; ++i)
            b.colours.push_back(i * 0x010101);
        b.pixels = rows(8, [](int x, int y) { return std::uint32_t(x * 40 + y); });
        write(t, "os2-core-pal8.bmp", b.bytes());
    }
    {
        // Run-length codes: a run, an absolute run, a delta move, line ends
        // and the end of the bitmap.
        Bmp b;
        b.bits = 8;
        b.compression = 1;
        b.colours = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};
        b.pixels = Bytes("\x05\x01\x00\x00"         // row 0: five of colour 1
                         "\x00\x03\x02\x03\x01\x00" // row 1: absolute 2 3 1, padded
                         "\x00\x00"                 // end of row 1
                         "\x00\x02\x01\x00"         // delta: right 1
                         "\x02\x02\x00\x01",        // two of colour 2, end of bitmap
                         20);
        write(t, "rle8.bmp", b.bytes());
    }
    {
        Bmp b;
        b.bits = 4;
        b.compression = 2;
        b.colours = palette16;
        b.pixels = Bytes(
            "\x05\x1e\x00\x00"                 // row 0: 1 e 1 e 1
            "\x00\x05\x12\x34\x50\x00\x00\x00" // row 1: absolute 1 2 3 4 5, padded; end of row
            "\x03\x77\x00\x01",                // row 2: three of 7, end of bitmap
            16);
        write(t, "rle4.bmp", b.bytes());
    }
}

// ---- help texts ----

void helpTexts() {
    const std::string t = "fuzz_helpfile";
    // Windows-1251 letters: "Помощь" and "игра".
    const Bytes help = "\xcf\xee\xec\xee\xf9\xfc\r\n\r\n  \xe8\xe3\xf0\xe0 1, 2, 3\r\n";
    write(t, "crlf.txt", Bytes(1, '\0') + help);
    write(t, "bare-lf.txt", Bytes(1, '\0') + "one\ntwo\n\nfour");
    write(t, "ctrl-z.txt", Bytes(1, '\0') + "shown\r\nshown too\x1a" + "after the end\r\n");
    write(t, "cr-only.txt", Bytes(1, '\0') + "a\rb\r\r\nc\r");
    write(t, "empty.txt", Bytes(1, '\0'));
    // Across the reader's buffer boundary: a long line, and short lines.
    write(t, "boundary-long-line.txt", Bytes(1, '\x3f') + "end of the long line\r\nnext\r\n");
    write(t, "boundary-short-lines.txt", Bytes(1, '\x2f') + "\nx\x1a");
}

// ---- received numbers ----

Bytes receivedInput(int key, bool player1, int move, const std::string& text) {
    Bytes b;
    put16(b, static_cast<std::uint32_t>(key));
    b += static_cast<char>((player1 ? 1 : 0) | (move - 1) << 1);
    return b + text;
}

std::string builtNumber(int key, rules::Role sender, int move, std::uint64_t seed) {
    core::Random random;
    random.seed(seed);
    pair::Exchange exchange(random);
    exchange.key = key;
    return exchange.encodeMove(sender, rules::moveForDigit(move));
}

void receivedNumbers() {
    const std::string t = "fuzz_received";
    const std::string good1 = builtNumber(4821, rules::Role::Player2, 2, 7);
    const std::string good2 = builtNumber(0, rules::Role::Player1, 3, 11);
    write(t, "good-to-player1.txt", receivedInput(4821, true, 2, good1));
    write(t, "good-to-player2.txt", receivedInput(0, false, 3, good2));
    std::string tampered = good1;
    tampered.back() = tampered.back() == '9' ? '8' : static_cast<char>(tampered.back() + 1);
    write(t, "tampered.txt", receivedInput(4821, true, 1, tampered));
    write(t, "own-number-back.txt", receivedInput(0, true, 1, good2));
    write(t, "other-key.txt", receivedInput(9999, true, 1, good1));
    write(t, "eights.txt", receivedInput(1234, false, 1, "38888888"));
    write(t, "equal-to-key.txt", receivedInput(1234, false, 1, "1234"));
    write(t, "too-long.txt", receivedInput(77, true, 1, "99999999999"));
    write(t, "signed.txt", receivedInput(77, false, 1, "-1234567"));
    write(t, "empty.txt", receivedInput(5, true, 1, ""));
}

// ---- digit strings and integers ----

void digitStrings() {
    const std::string t = "fuzz_digitstrings";
    write(t, "decimal-to-binary.txt", Bytes(1, '\0') + " 3123456 ");
    write(t, "decimal-to-binary-long.txt",
          Bytes(1, '\0') + "123456789012345678901234567890123456789012345");
    write(t, "decimal-to-binary-power-of-two.txt", Bytes(1, '\0') + "1024");
    write(t, "binary-to-octal.txt", Bytes(1, '\2') + "0011011100001");
    write(t, "octal-to-binary.txt", Bytes(1, '\3') + "7-0123 89");
    write(t, "binary-to-decimal.txt", Bytes(1, '\4') + " 1011x0 ");
    write(t, "add-decimal.txt", Bytes(1, '\5') + "00999\xff 1");
    write(t, "add-decimal-refused.txt", Bytes(1, '\5') + "12a\xff" + "3");
}

void integers() {
    const std::string t = "fuzz_integers";
    int n = 0;
    for (const char* text :
         {"0", "-2147483648", "2147483647", "2147483648", "+5", "+-5", " 12", "007", "-", "12e3"})
        write(t, "int-" + std::to_string(n++) + ".txt", text);
    write(t, "nul-inside.txt",
          Bytes("12\0"
                "34",
                5));
    write(t, "cyrillic.txt", "\xd0\x9f 12 \t");
}

// ---- action sequences of two pairtoss windows ----

using namespace pairactions;

struct Actions {
    Bytes bytes;

    explicit Actions(std::uint64_t seed, std::uint8_t final) {
        for (std::size_t i = 0; i < seedBytes; ++i)
            bytes += static_cast<char>(seed >> (8 * i) & 0xff);
        bytes += static_cast<char>(final);
    }
    Actions& add(int window, Op op, std::initializer_list<int> args = {}) {
        bytes += static_cast<char>(action(window, op));
        for (const int a : args)
            bytes += static_cast<char>(a);
        return *this;
    }
    // Both windows start a match, window player1 as Player 1, and carry
    // the halves; fair play is ticked on both first when asked.
    Actions& start(int player1, bool fair = false) {
        add(player1, Role, {0}).add(1 - player1, Role, {1});
        if (fair)
            add(player1, Fair).add(1 - player1, Fair);
        add(player1, Button, {MatchButton}).add(1 - player1, Button, {MatchButton});
        add(player1, Carry, {carry(true, true, ThenEnter)});
        add(1 - player1, Carry, {carry(true, true, ThenCount)});
        return *this;
    }
    // One round carried faithfully: Player 1 picks by key, Player 2 with
    // the mouse in the cell of its move.
    Actions& round(int player1, int move1, int move2) {
        const int cellX[] = {70, 185, 300};
        add(player1, Key, {Digit1 + move1 - 1});
        add(1 - player1, Carry, {carry(false, true, ThenEnter)});
        add(1 - player1, Mouse, {cellX[move2 - 1] * 256 / 371, 170 * 256 / 524, 0});
        add(1 - player1, Button, {CountButton});
        add(player1, Carry, {carry(false, true, ThenCount)});
        return *this;
    }
    // One fair round carried faithfully: the commitment, Player 2's number,
    // the opening, and Player 1 going on to the next round.
    Actions& fairRound(int player1, int move1, int move2) {
        const int cellX[] = {70, 185, 300};
        add(player1, Key, {Digit1 + move1 - 1});
        add(1 - player1, Carry, {carry(false, true, ThenEnter)});
        add(1 - player1, Mouse, {cellX[move2 - 1] * 256 / 371, 170 * 256 / 524, 0});
        add(player1, Carry, {carry(false, true, ThenCount)});
        add(1 - player1, Carry, {carry(false, true, ThenEnter)});
        add(player1, Button, {CountButton});
        return *this;
    }
};

void pairSequences() {
    const std::string t = "fuzz_pairwindows";
    write(t, "three-rounds.bin",
          Actions(1, finalMatch(1, 2, 3))
              .start(0)
              .round(0, 1, 2)
              .round(0, 3, 3)
              .round(0, 2, 1)
              .bytes);
    write(t, "roles-swapped.bin",
          Actions(2, finalMatch(0, 1, 1)).start(1).round(1, 2, 2).round(1, 3, 1).bytes);
    // A half that is no number, typed and entered, then corrected.
    write(t, "half-not-a-number.bin",
          Actions(3, finalMatch(0, 3, 2))
              .add(0, Button, {MatchButton})
              .add(0, Type, {PeerHalfBox | 4, 4, 13, 1, 2, 3})
              .add(0, BoxKey, {boxKey(PeerHalfBox, BoxReturn)})
              .add(1, Role, {1})
              .add(1, Button, {MatchButton})
              .add(0, Carry, {carry(true, true, ThenEnter)})
              .bytes);
    // Esc on a window and in a box, the help button, a match ended midway.
    write(t, "esc-help-end.bin",
          Actions(4, finalMatch(1, 1, 3))
              .start(0)
              .add(0, Key, {EscapeKey})
              .add(1, BoxKey, {boxKey(ReceiveBox, BoxEscape)})
              .add(0, Button, {HelpButton})
              .round(0, 2, 3)
              .add(1, Button, {MatchButton})
              .bytes);
    // A number tampered with and pasted, and both windows on the same role.
    Actions tampered(5, finalMatch(0, 2, 2));
    tampered.start(0).add(0, Key, {Digit2});
    tampered.add(1, Paste, {ReceiveBox | 4, 8, '3', '1', '2', '3', '4', '5', '6', '7'});
    tampered.add(1, BoxKey, {boxKey(ReceiveBox, BoxPadEnter)});
    tampered.add(0, Button, {MatchButton}).add(1, Button, {MatchButton});
    tampered.add(0, Role, {1}).add(1, Role, {1}).add(0, Button, {MatchButton});
    tampered.add(1, Button, {MatchButton}).add(0, Carry, {carry(true, true, ThenEnter)});
    write(t, "tampered-same-role.bin", tampered.bytes);
    // Fair play: three rounds, then a classic final match; and a match of a
    // fair copy against a classic one, stopped at the key exchange, with a
    // fair final match after it.
    write(t, "fair-rounds.bin",
          Actions(6, finalMatch(1, 3, 1))
              .start(0, true)
              .fairRound(0, 1, 3)
              .fairRound(0, 2, 2)
              .fairRound(0, 3, 2)
              .bytes);
    write(t, "fair-against-classic.bin",
          Actions(7, finalMatch(0, 2, 1, true)).add(1, Fair).start(1).fairRound(1, 1, 1).bytes);
    // A forged opening pasted on Player 2's copy.
    Actions forged(8, finalMatch(1, 1, 2, true));
    forged.start(1, true).add(1, Key, {Digit2});
    forged.add(0, Carry, {carry(false, true, ThenEnter)}).add(0, Key, {Digit3});
    forged.add(1, Carry, {carry(false, true, ThenCount)});
    forged.add(0, Paste,
               {ReceiveBox | 4, 16, '3', '1', '4', '1', '5', '9', '2', '6', '5', '3', '5', '8', '9',
                '7', '9', '3'});
    forged.add(0, BoxKey, {boxKey(ReceiveBox, BoxReturn)});
    write(t, "fair-forged-opening.bin", forged.bytes);
}

} // namespace

// ---- saved matches ----

// Two models play to where a match is saved: Player 1's and Player 2's copy
// at every step of a round, in both ways of play, hashes waiting included
// (fair play's hashes run at libsodium's least cost). One more file keeps
// a secret of fair play's first version, one digit longer, which the reader
// refuses. The seeds named format1-* are the same matches as the build that
// wrote version 1 of the format saved them; they are kept, not made again.
void savedMatches() {
    const std::string t = "fuzz_matchfile";
    const auto json = [](const pair::Match& match) { return pair::matchToJson(match.state()); };
    const auto save = [&](const std::string& name, const pair::Match& match) {
        write(t, name, json(match));
    };
    const auto hash = [](pair::Match& match) {
        const std::optional<pair::HashJob> job = match.takeHashJob();
        if (!job) {
            std::fprintf(stderr, "makecorpus: no hash where one was expected\n");
            std::exit(1);
        }
        match.finishHash(pair::runHashJob(*job));
    };
    for (const pair::Play play : {pair::Play::Classic, pair::Play::Fair}) {
        const bool fair = play == pair::Play::Fair;
        const std::string way = fair ? "fair-" : "classic-";
        pair::Match one, two;
        for (pair::Match* match : {&one, &two})
            match->hashCost = {crypto_pwhash_argon2id_OPSLIMIT_MIN,
                               crypto_pwhash_argon2id_MEMLIMIT_MIN};
        one.random().seed(11);
        two.random().seed(12);
        two.chooseRole(rules::Role::Player2);
        one.choosePlay(play);
        two.choosePlay(play);
        one.start();
        two.start();
        const std::string half1 = *one.takeClipboardText(), half2 = *two.takeClipboardText();
        save(way + "player1-key-exchange.json", one);
        one.typePeerHalf((half2));
        one.pressCount();
        two.typePeerHalf((half1));
        two.pressCount();
        save(way + "player2-awaits-number.json", two);
        one.pick(rules::Move::Scissors);
        if (fair) {
            save(way + "player1-committing.json", one);
            hash(one);
            Bytes old = json(one);
            const std::size_t secret = old.find("\"secret\": \"") + 11;
            old.insert(secret, "9");
            write(t, "refused-fair-v1-secret.json", old);
        }
        save(way + "player1-sent.json", one);
        two.typeReceived((*one.takeClipboardText()));
        two.pressCount();
        save(way + "player2-picks.json", two);
        two.pick(rules::Move::Paper);
        save(way + "player2-sent.json", two);
        if (fair) {
            one.typeReceived((*two.takeClipboardText()));
            one.pressCount();
            save(way + "player1-opening-sent.json", one);
            two.typeReceived((*one.takeClipboardText()));
            two.pressCount();
            save(way + "player2-checking-opening.json", two);
        }
    }
    write(t, "cut-short.json", "{\"format\": \"knb-pairtoss-match\", \"version\": 2, \"role\"");
    write(t, "newer.json", "{\"format\": \"knb-pairtoss-match\", \"version\": 3}");
    write(t, "not-json.json", "match\x00\xff");
}

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus-folder>\n", argv[0]);
        return 2;
    }
    root = argv[1];
    bitmaps();
    helpTexts();
    receivedNumbers();
    digitStrings();
    integers();
    pairSequences();
    savedMatches();
    return 0;
}
