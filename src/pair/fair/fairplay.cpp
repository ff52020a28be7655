// SPDX-License-Identifier: MIT
#include "fairplay.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace pair::fair {

const HashCost protocolCost{protocolOperations, protocolMemoryBytes};

namespace {

// The labels that keep these hashes apart from any other use of the same
// functions; "v1" changes with any change of the encodings below.
constexpr char commitmentLabel[] = "knb fair play v1 commitment";
constexpr char roundLabel[] = "knb fair play v1 round";

// 10^16: the commitment is the hash reduced to numberDigits decimal digits.
constexpr std::uint64_t commitmentModulus = 10'000'000'000'000'000ULL;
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(const std::string& text) {
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

bool isNumber(const std::string& text) {
    return text.size() == static_cast<std::size_t>(numberDigits) && allDigits(text);
}

bool isPick(char c) {
    return c >= '1' && c <= '3';
}

// Blanks and control characters, dropped at both ends of typed text.
bool isTrimmed(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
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
    result.player1Half = trimmed(inputs.player1Half);
    result.player2Half = trimmed(inputs.player2Half);
    if (!isFairHalf(result.player1Half) || !isFairHalf(result.player2Half))
        throw std::invalid_argument("fair play needs two fair key halves");
    if (inputs.round < 1)
        throw std::invalid_argument("round numbers start at 1");
    result.round = std::to_string(inputs.round);

    const std::string previous = trimmed(inputs.player2Previous);
    if (inputs.round == 1) {
        if (!previous.empty())
            throw std::invalid_argument("round 1 has no previous move number");
    } else {
        if (previous.empty() || !allDigits(previous))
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
    if (secret.size() != static_cast<std::size_t>(secretDigits) || !allDigits(secret))
        throw std::invalid_argument("a secret is 15 decimal digits");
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

    // The hash as a big-endian number modulo 10^16, one byte at a time: the
    // remainder stays below 10^16 < 2^54, so remainder × 256 + byte fits.
    std::uint64_t remainder = 0;
    for (unsigned char byte : hash)
        remainder = (remainder * 256 + byte) % commitmentModulus;
    return padded(remainder, numberDigits);
}

} // namespace

std::string drawSecret() {
    requireSodium();
    // Three independent uniform draws below 10^5 make one uniform value below
    // 10^15; randombytes_uniform itself rejects the biased part of its range.
    std::string secret;
    for (int part = 0; part < 3; ++part)
        secret += padded(randombytes_uniform(100'000), 5);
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
    return std::string(1, pick) + secret;
}

bool verifyOpening(const std::string& commitmentNumber, const std::string& openingNumber,
                   const RoundInputs& inputs, const HashCost& cost) {
    const CanonicalRound round = canonical(inputs);
    checkCost(cost);
    if (!isNumber(commitmentNumber) || !isNumber(openingNumber) || !isPick(openingNumber[0]))
        return false;
    const std::string expected = hashed(round, openingNumber[0], openingNumber.substr(1), cost);
    return sodium_memcmp(expected.data(), commitmentNumber.data(), expected.size()) == 0;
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
    const std::string body = trimmed(text);
    if (body.empty() || !isDigit(body.front()) || !isDigit(body.back()))
        return std::nullopt;
    std::string digits;
    for (char c : body) {
        if (isDigit(c))
            digits.push_back(c);
        else if (c != ' ' && c != '-')
            return std::nullopt;
    }
    if (digits.size() != static_cast<std::size_t>(numberDigits))
        return std::nullopt;
    return digits;
}

std::string drawFairHalf() {
    requireSodium();
    return "0" + padded(randombytes_uniform(1000), 3);
}

bool isFairHalf(const std::string& text) {
    const std::string half = trimmed(text);
    return half.size() == 4 && allDigits(half) && half[0] == '0';
}

} // namespace pair::fair
