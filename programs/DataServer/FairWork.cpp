/*
 * Runs jobs step by step on a pool, with one mutex guarding the queues and counters. A started job
 * is queued, and a thread is added while fewer than the limit work. Each thread runs one step of
 * the front client's first job, then queues the job again if more steps remain.
 */
#include "DataServer/FairWork.h"

#include <utility>

namespace dataserver {

FairWork::FairWork(int threads) : threads_(threads)
{
    pool_.setMaxThreadCount(threads);
}

FairWork::~FairWork()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        clients_.clear();
        waiting_.clear();
    }
    pool_.waitForDone();
}

void FairWork::start(std::uint64_t client, Step job)
{
    const std::lock_guard lock(mutex_);
    ++jobs_;
    queue(client, std::move(job));
    if (working_ < threads_) {
        ++working_;
        pool_.start([this] { work(); });
    }
}

int FairWork::jobs() const
{
    const std::lock_guard lock(mutex_);
    return jobs_;
}

void FairWork::queue(std::uint64_t client, Step job)
{
    std::deque<Step>& jobs = waiting_[client];
    if (jobs.empty())
        clients_.push_back(client);
    jobs.push_back(std::move(job));
}

bool FairWork::next(Turn& turn)
{
    if (clients_.empty() || stopping_)
        return false;
    turn.client = clients_.front();
    clients_.pop_front();
    // A client stands in clients_ once, exactly while it has waiting jobs. If A has two one-step
    // jobs and B one, a single thread takes A, B, A.
    const auto jobs = waiting_.find(turn.client);
    turn.job = std::move(jobs->second.front());
    jobs->second.pop_front();
    if (jobs->second.empty())
        waiting_.erase(jobs);
    else
        clients_.push_back(turn.client);
    return true;
}

void FairWork::work()
{
    Turn turn;
    std::unique_lock lock(mutex_);
    while (next(turn)) {
        lock.unlock();
        // The job is in no queue while it runs unlocked, so its own steps never overlap.
        const bool more = turn.job();
        lock.lock();
        if (more && !stopping_)
            queue(turn.client, std::move(turn.job));
        else
            --jobs_;
    }
    // Still under the lock that found no work, so a later start sees the free thread.
    --working_;
}

}  // namespace dataserver
