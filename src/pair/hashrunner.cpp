// SPDX-License-Identifier: MIT
#include "hashrunner.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <thread>

namespace pair {
namespace {

std::atomic<int> jobsRunning{0};

} // namespace

HashRunner::HashRunner(QObject* parent) : QObject(parent), link_(std::make_shared<Link>()) {
    link_->runner = this;
}

HashRunner::~HashRunner() {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    link_->runner = nullptr;
}

int HashRunner::running() {
    return jobsRunning.load();
}

namespace {

// Hands a result to the runner on its own thread, if it still wants it.
void deliver(HashRunner::Link& link, const HashResult& result) {
    const std::lock_guard<std::mutex> lock(link.mutex);
    if (HashRunner* runner = link.runner) {
        // Dropped by Qt if the runner is destroyed before it runs.
        QMetaObject::invokeMethod(
            runner,
            [runner, result] {
                if (runner->onFinished)
                    runner->onFinished(result);
            },
            Qt::QueuedConnection);
    }
}

} // namespace

void HashRunner::run(HashJob job) {
    ++jobsRunning;
    try {
        // A detached thread: closing the window during a hash must end the
        // program at once, not after the hash.
        std::thread([link = link_, job] {
            deliver(*link, runHashJob(job));
            --jobsRunning;
        }).detach();
    } catch (const std::exception& e) {
        // No thread to be had: the match must still hear that its hash failed.
        --jobsRunning;
        HashResult failed;
        failed.kind = job.kind;
        failed.matchId = job.matchId;
        failed.error = e.what();
        deliver(*link_, failed);
    }
}

} // namespace pair
