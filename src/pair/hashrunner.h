// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace pair {

// Runs fair play's hashes off the window's thread. Each job runs on a thread
// of its own with its own copy of its inputs, so nothing of the match is read
// while it runs; its result comes back on the runner's thread through
// onFinished. A runner that is destroyed first (its window was closed) gets
// nothing, and the job's thread ends by itself without holding the program up.
class HashRunner : public QObject {
public:
    explicit HashRunner(QObject* parent = nullptr);
    ~HashRunner() override;

    void run(HashJob job);

    std::function<void(const HashResult& result)> onFinished;

    // Jobs of any runner whose thread has not yet ended.
    static int running();

    // What a job's thread shares with its runner: whether the runner still
    // wants the result.
    struct Link {
        std::mutex mutex;
        HashRunner* runner = nullptr;
    };

private:
    std::shared_ptr<Link> link_;
};

} // namespace pair
