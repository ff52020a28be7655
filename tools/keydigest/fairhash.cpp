// SPDX-License-Identifier: MIT
// Works out fair play's commitment for one fixed round, at libsodium's least
// hash cost and at the protocol's own, and prints both: two builds of fair
// play (the desktop's and the web page's WebAssembly) must print the same
// lines. How long the protocol's hash took goes to the standard error, so
// that the standard output stays the same from run to run.
//
//   fairhash [<runs>]
//
// The protocol's hash is worked out runs times (1 unless told); every run
// must give the same commitment, and the fastest and the mean time are
// reported.

#include "fairplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

namespace fair = pair::fair;

// A later round, so that every field of the round inputs is in the hash.
const fair::RoundInputs fixedRound{"0417", "0093", 3, "21746305"};
constexpr char pick = '2';
const std::string secret = "50938172640031";

// libsodium's least Argon2id cost: one pass over 8 KiB.
constexpr fair::HashCost leastCost{1, 8192};

int usage() {
    std::fprintf(stderr, "usage: fairhash [<runs>]  (runs of the protocol's hash, 1..100)\n");
    return 2;
}

// The commitment under cost, checked against its own opening.
std::string checkedCommitment(const fair::HashCost& cost, const char* name) {
    const std::string number = fair::commitment(fixedRound, pick, secret, cost);
    if (!fair::verifyOpening(number, fair::opening(pick, secret), fixedRound, cost))
        throw std::runtime_error(std::string("the opening does not fit the commitment at ") + name);
    return number;
}

} // namespace

int main(int argc, char** argv) {
    long runs = 1;
    if (argc == 2) {
        char* end = nullptr;
        runs = std::strtol(argv[1], &end, 10);
        if (*argv[1] == '\0' || *end != '\0' || runs < 1 || runs > 100)
            return usage();
    } else if (argc != 1) {
        return usage();
    }

    try {
        std::printf("opening  %s\n", fair::opening(pick, secret).c_str());
        std::printf("least    %s\n", checkedCommitment(leastCost, "the least cost").c_str());
        std::fflush(stdout);

        using Clock = std::chrono::steady_clock;
        std::string protocol;
        double fastest = 0, total = 0;
        for (long run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            const std::string number = fair::commitment(fixedRound, pick, secret);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (run == 0) {
                protocol = number;
                fastest = seconds;
            } else if (number != protocol) {
                std::fprintf(stderr, "run %ld gave %s, run 1 gave %s\n", run + 1, number.c_str(),
                             protocol.c_str());
                return 1;
            }
            fastest = seconds < fastest ? seconds : fastest;
            total += seconds;
        }
        std::printf("protocol %s\n", protocol.c_str());
        std::fprintf(stderr,
                     "protocol cost (%llu passes, %zu MiB): fastest %.3f s, mean %.3f s of %ld\n",
                     fair::protocolOperations, fair::protocolMemoryBytes >> 20, fastest,
                     total / static_cast<double>(runs), runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fairhash: %s\n", error.what());
        return 1;
    }
    return 0;
}
