// SPDX-License-Identifier: MIT
#pragma once

// What the growth tests share: the rounds played, and the resident memory
// and open files of the process, taken after a warm-up and at the end.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <malloc.h>
#include <utility>

namespace growth {

constexpr int rounds = 10000;
constexpr int warmUpRounds = 1000;
constexpr qint64 allowedGrowthKiB = 2048;

// What the process holds: resident memory in KiB and open files.
struct Usage {
    qint64 residentKiB = 0;
    int openFiles = 0;
};

inline Usage usage() {
    // Deliver what is pending (repaints, deferred deletions), and give back
    // to the system the freed memory that the allocator keeps for reuse, so
    // that only memory still in use is counted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    Usage u;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                u.residentKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    u.openFiles = int(QDir(QStringLiteral("/proc/self/fd"))
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                          .size());
    return u;
}

inline void report(const char* game, const Usage& warm, const Usage& end, qint64 ms) {
    qInfo("%s: after %d rounds VmRSS %lld KiB, %d open files; after %d rounds VmRSS %lld KiB "
          "(%+lld KiB), %d open files; %lld ms",
          game, warmUpRounds, warm.residentKiB, warm.openFiles, rounds, end.residentKiB,
          end.residentKiB - warm.residentKiB, end.openFiles, ms);
}

// Plays the warm-up rounds, takes the usage, plays the rest and takes it
// again; reports both. play(n) plays n rounds.
template <class Play> std::pair<Usage, Usage> measure(const char* game, Play&& play) {
    QElapsedTimer timer;
    timer.start();
    play(warmUpRounds);
    const Usage warm = usage();
    play(rounds - warmUpRounds);
    const Usage end = usage();
    report(game, warm, end, timer.elapsed());
    return {warm, end};
}

inline void checkFlat(const Usage& warm, const Usage& end) {
    QVERIFY(warm.residentKiB > 0);
    QVERIFY2(end.residentKiB - warm.residentKiB < allowedGrowthKiB,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB")
                            .arg(end.residentKiB - warm.residentKiB)));
    QCOMPARE(end.openFiles, warm.openFiles);
}

} // namespace growth
