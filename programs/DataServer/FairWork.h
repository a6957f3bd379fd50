#pragma once

#include "dataserver_export.h"

#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace dataserver {

// Work of many clients on a few threads, in turns. A job is a run of steps,
// each a bounded piece of work; after each step the job waits its turn again.
// The clients with work take turns one after another, and a client's jobs
// take turns among themselves, so that a tiny job waits for at most a step of
// each other client's, however many or large their jobs are.
class DATASERVER_EXPORT FairWork {
public:
    // A step of a job: true when the job has more steps. It must not throw.
    using Step = std::function<bool()>;

    explicit FairWork(int threads);
    // Waits for the steps in work; jobs still waiting are dropped.
    ~FairWork();
    FairWork(const FairWork&) = delete;
    FairWork& operator=(const FairWork&) = delete;

    void start(std::uint64_t client, Step job);
    // Jobs started and not yet done.
    int jobs() const;

private:
    struct Turn {
        std::uint64_t client = 0;
        Step job;
    };
    void work();
    // The job whose step is next, taken from its client's queue; false when none waits.
    bool next(Turn& turn);
    void queue(std::uint64_t client, Step job);

    int threads_;
    mutable std::mutex mutex_;
    std::deque<std::uint64_t> clients_;  // with waiting jobs, in turn
    std::unordered_map<std::uint64_t, std::deque<Step>> waiting_;
    int working_ = 0;  // threads taking steps
    int jobs_ = 0;
    bool stopping_ = false;
    QThreadPool pool_;  // goes first
};

}  // namespace dataserver
