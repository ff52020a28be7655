// SPDX-License-Identifier: MIT
#include "fairplay.h"

#include "conv.h"
#include "text.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace pair::fair {

const HashCost protocolCost{protocolOperations, protocolMemoryBytes};

namespace {

// The labels that keep these hashes apart from any other use of the same
// functions; their version changes with any change of the encodings below.
constexpr char commitmentLabel[] = "knb fair play v2 commitment";
constexpr char roundLabel[] = "knb fair play v2 round";

// The commitment is the hash reduced to the numberDigits - 1 decimal digits
// in front of its check digit: modulo 10^15.
constexpr int hashDigits = numberDigits - 1;
constexpr std::uint64_t commitmentModulus = 1'000'000'000'000'000ULL;
static_assert(1 + secretDigits + 1 == numberDigits);
constexpr std::size_t hashBytes = 16;
static_assert(hashBytes >= crypto_pwhash_argon2id_BYTES_MIN);
static_assert(crypto_pwhash_SALTBYTES == 16);

// sodium_init is safe to call from several threads at once; the static makes
// sure it runs once and its result is kept.
void requireSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw CryptoError("libsodium could not be initialised");
}

UniformSource& uniformSource() {
    static UniformSource source = randombytes_uniform;
    return source;
}

bool isNumber(const std::string& text) {
    return core::isDigits(text, static_cast<std::size_t>(numberDigits));
}

bool isPick(char c) {
    return c >= '1' && c <= '3';
}

// Damm's quasigroup of order ten: dammTable[interim][digit] is the next
// interim digit. Its diagonal is zero and it is weakly totally
// anti-symmetric, which is what makes the check digit catch every single
// wrong digit and every swap of neighbours.
constexpr std::array<std::array<std::uint8_t, 10>, 10> dammTable{{
    {0, 3, 1, 7, 5, 9, 8, 6, 4, 2},
    {7, 0, 9, 2, 1, 5, 4, 8, 6, 3},
    {4, 2, 0, 6, 8, 7, 1, 3, 5, 9},
    {1, 7, 5, 0, 9, 8, 3, 4, 2, 6},
    {6, 1, 2, 3, 0, 4, 5, 9, 7, 8},
    {3, 6, 7, 4, 2, 0, 9, 5, 8, 1},
    {5, 8, 6, 9, 7, 2, 0, 1, 3, 4},
    {8, 9, 4, 5, 3, 6, 2, 0, 1, 7},
    {9, 4, 3, 8, 6, 1, 7, 2, 0, 5},
    {2, 5, 8, 1, 4, 3, 6, 7, 9, 0},
}};

// The interim digit after running all of `digits` through the table from 0:
// the check digit of a text without one, 0 for a text ending in its own.
int dammInterim(const std::string& digits) {
    std::uint8_t interim = 0;
    for (char c : digits)
        interim = dammTable[interim][static_cast<std::size_t>(c - '0')];
    return interim;
}

std::string withCheckDigit(const std::string& digits) {
    return digits + static_cast<char>('0' + dammInterim(digits));
}

// `count` decimal digits of a value below 10^count, leading zeros kept.
std::string padded(std::uint64_t value, int count) {
    std::string digits(static_cast<std::size_t>(count), '0');
    for (std::size_t i = digits.size(); i-- > 0; value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    return digits;
}

// Appends one field: its length in bytes as four bytes, most significant
// first, then its bytes. No concatenation of fields can be read two ways.
void appendField(std::string& out, const std::string& field) {
    const auto length = static_cast<std::uint32_t>(field.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((length >> shift) & 0xff));
    out += field;
}

// The round inputs as both copies must hash them, or std::invalid_argument.
struct CanonicalRound {
    std::string player1Half, player2Half, round, player2Previous;
};

CanonicalRound canonical(const RoundInputs& inputs) {
    CanonicalRound result;
    result.player1Half = core::trim(inputs.player1Half);
    result.player2Half = core::trim(inputs.player2Half);
    if (!isFairHalf(result.player1Half) || !isFairHalf(result.player2Half))
        throw std::invalid_argument("fair play needs two fair key halves");
    if (inputs.round < 1)
        throw std::invalid_argument("round numbers start at 1");
    result.round = std::to_string(inputs.round);

    const std::string previous = core::trim(inputs.player2Previous);
    if (inputs.round == 1) {
        if (!previous.empty())
            throw std::invalid_argument("round 1 has no previous move number");
    } else {
        if (previous.empty() || !core::isDigits(previous, previous.size()))
            throw std::invalid_argument("a later round needs Player 2's previous move number");
        const std::size_t first = previous.find_first_not_of('0');
        result.player2Previous = first == std::string::npos ? "0" : previous.substr(first);
    }
    return result;
}

void checkCost(const HashCost& cost) {
    if (cost.operations < crypto_pwhash_argon2id_OPSLIMIT_MIN ||
        cost.operations > crypto_pwhash_argon2id_OPSLIMIT_MAX ||
        cost.memoryBytes < crypto_pwhash_argon2id_MEMLIMIT_MIN ||
        cost.memoryBytes > crypto_pwhash_argon2id_MEMLIMIT_MAX)
        throw std::invalid_argument("hash cost outside what Argon2id accepts");
}

void checkPickAndSecret(char pick, const std::string& secret) {
    if (!isPick(pick))
        throw std::invalid_argument("a pick is '1', '2' or '3'");
    if (!core::isDigits(secret, static_cast<std::size_t>(secretDigits)))
        throw std::invalid_argument("a secret is " + std::to_string(secretDigits) +
                                    " decimal digits");
}

// The commitment for inputs already checked.
std::string hashed(const CanonicalRound& round, char pick, const std::string& secret,
                   const HashCost& cost) {
    requireSodium();

    std::string saltInput;
    appendField(saltInput, roundLabel);
    appendField(saltInput, round.player1Half);
    appendField(saltInput, round.player2Half);
    appendField(saltInput, round.round);
    appendField(saltInput, round.player2Previous);
    std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
    if (crypto_generichash(salt.data(), salt.size(),
                           reinterpret_cast<const unsigned char*>(saltInput.data()),
                           saltInput.size(), nullptr, 0) != 0)
        throw CryptoError("the round's salt could not be computed");

    std::string password;
    appendField(password, commitmentLabel);
    appendField(password, std::string(1, pick));
    appendField(password, secret);
    std::array<unsigned char, hashBytes> hash{};
    const int failed =
        crypto_pwhash(hash.data(), hash.size(), password.data(), password.size(), salt.data(),
                      cost.operations, cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(password.data(), password.size());
    if (failed != 0)
        throw CryptoError("not enough memory for the commitment hash");

    // The hash as a big-endian number modulo 10^15, one byte at a time: the
    // remainder stays below 10^15 < 2^50, so remainder × 256 + byte fits.
    std::uint64_t remainder = 0;
    for (unsigned char byte : hash)
        remainder = (remainder * 256 + byte) % commitmentModulus;
    return withCheckDigit(padded(remainder, hashDigits));
}

} // namespace

UniformSource setUniformSource(UniformSource source) {
    const UniformSource before = uniformSource();
    uniformSource() = source;
    return before;
}

std::string drawSecret() {
    requireSodium();
    // Two independent uniform draws below 10^7 make one uniform value below
    // 10^14; randombytes_uniform itself rejects the biased part of its range.
    static_assert(secretDigits == 2 * 7);
    std::string secret;
    for (int part = 0; part < 2; ++part)
        secret += padded(uniformSource()(10'000'000), 7);
    return secret;
}

std::string commitment(const RoundInputs& inputs, char pick, const std::string& secret,
                       const HashCost& cost) {
    checkPickAndSecret(pick, secret);
    checkCost(cost);
    return hashed(canonical(inputs), pick, secret, cost);
}

std::string opening(char pick, const std::string& secret) {
    checkPickAndSecret(pick, secret);
    return withCheckDigit(std::string(1, pick) + secret);
}

bool verifyOpening(const std::string& commitmentNumber, const std::string& openingNumber,
                   const RoundInputs& inputs, const HashCost& cost) {
    const CanonicalRound round = canonical(inputs);
    checkCost(cost);
    if (!isNumber(commitmentNumber) || !isNumber(openingNumber) ||
        !checkDigitFits(commitmentNumber) || !checkDigitFits(openingNumber) ||
        !isPick(openingNumber[0]))
        return false;
    const std::string expected =
        hashed(round, openingNumber[0],
               openingNumber.substr(1, static_cast<std::size_t>(secretDigits)), cost);
    return sodium_memcmp(expected.data(), commitmentNumber.data(), expected.size()) == 0;
}

bool checkDigitFits(const std::string& digits) {
    return !digits.empty() && core::isDigits(digits, digits.size()) && dammInterim(digits) == 0;
}

std::string grouped(const std::string& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

std::optional<std::string> parseNumber(const std::string& text) {
    const std::string body = core::trim(text);
    if (body.empty() || !core::isDigit(static_cast<unsigned char>(body.front())) ||
        !core::isDigit(static_cast<unsigned char>(body.back())))
        return std::nullopt;
    std::string digits;
    for (std::size_t at = 0; at < body.size();) {
        const core::Utf8Character c = core::characterAt(body, at);
        at += c.bytes;
        if (core::isDigit(c.code))
            digits.push_back(static_cast<char>(c.code));
        else if (c.code == core::noCharacter || (!core::isBlank(c.code) && c.code != '-'))
            return std::nullopt;
    }
    if (digits.size() != static_cast<std::size_t>(numberDigits))
        return std::nullopt;
    return digits;
}

std::string drawFairHalf() {
    requireSodium();
    return "0" + padded(uniformSource()(1000), 3);
}

bool isFairHalf(const std::string& text) {
    const std::string half = core::trim(text);
    return half.size() == 4 && core::isDigits(half, half.size()) && half[0] == '0';
}

} // namespace pair::fair
