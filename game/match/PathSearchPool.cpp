/*
 * Runs one batch of bot path searches at a time on worker threads, each with its own searcher.
 * start fills job slots and moves an epoch counter to wake the workers. The caller claims jobs
 * from the first one through answer, while workers claim from the last one back. A
 * compare-exchange from Open to Running lets only one thread run a job. finish drops what is left
 * and waits for running jobs, and it must come before the next start.
 */
#include "game/match/PathSearchPool.h"

#include <algorithm>

namespace kelvo::match {

PathLegs searchPath(AIByTree& ai, const PathQuery& q, const GridView& grid, const FloorRegions* regions) {
    // The step is raised to at least 1 for the reach test; a goal out of reach gives empty legs
    // without a search.
    if (regions && regions->outOfReach(q.startX, q.startZ, q.goalX, q.goalZ, std::max(q.step, 1))) return {};
    ai.setGiveUpOutOfReach(true);
    if (!ai.findPath(true, q.startX, q.startZ, q.goalX, q.goalZ, q.step, grid)) return {};
    return ai.pathLegs(q.startX, q.startZ);
}

PathSearchPool::PathSearchPool(int workers) {
    // Zero or negative counts make no threads, so answer runs every job on the caller's searcher.
    workers = std::max(workers, 0);
    for (int w = 0; w < workers; ++w) searchers_.push_back(std::make_unique<AIByTree>());
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads_.emplace_back([this, w](std::stop_token stop) { work(stop, static_cast<std::size_t>(w)); });
}

PathSearchPool::~PathSearchPool() {
    // The epoch bump wakes workers blocked in wait so they see the stop request; without it
    // clear() could wait forever for them to join.
    for (auto& t : threads_) t.request_stop();
    epoch_.fetch_add(1, std::memory_order_release);
    epoch_.notify_all();
    threads_.clear();  // joins
}

void PathSearchPool::start(std::span<const PathQuery> queries, const GridView& grid,
                           const FloorRegions* regions) {
    // Queries beyond kMaxJobs are ignored.
    const int n = static_cast<int>(std::min<std::size_t>(queries.size(), kMaxJobs));
    reserveFor(grid);
    grid_ = grid;
    // Only the pointer is kept, so the regions must stay valid until finish.
    regions_ = regions;
    for (int j = 0; j < n; ++j) {
        Job& job = jobs_[static_cast<std::size_t>(j)];
        job.query = queries[static_cast<std::size_t>(j)];
        job.stop.store(false, std::memory_order_relaxed);
        job.state.store(Open, std::memory_order_release);
    }
    count_.store(n, std::memory_order_release);
    next_.store(0, std::memory_order_release);
    // With no jobs or no threads, no wake is needed.
    if (n > 0 && !threads_.empty()) {
        epoch_.fetch_add(1, std::memory_order_release);
        epoch_.notify_all();
    }
}

void PathSearchPool::reserveFor(const GridView& grid) {
    // Searchers reserve again only when the grid's dimensions change.
    if (grid.xCount == reserved_.xCount && grid.zCount == reserved_.zCount) return;
    for (auto& s : searchers_) s->reserveFor(grid);
    reserved_ = grid;
}

void PathSearchPool::run(Job& job, AIByTree& ai) {
    // The job's stop flag lets drop cut a running search short; the searcher is unhooked before
    // the job is marked Done.
    ai.setStopFlag(&job.stop);
    job.answer = searchPath(ai, job.query, grid_, regions_);
    ai.setStopFlag(nullptr);
    job.state.store(Done, std::memory_order_release);
    job.state.notify_all();
}

const PathLegs& PathSearchPool::answer(int j, AIByTree& own) {
    Job& job = jobs_[static_cast<std::size_t>(j)];
    ++taken_;
    int expected = Open;
    // An Open job is run on the caller's own searcher instead of waiting for a worker; a job
    // already Running is waited on.
    if (job.state.compare_exchange_strong(expected, Running, std::memory_order_acq_rel)) {
        run(job, own);
        return job.answer;
    }
    for (int s = job.state.load(std::memory_order_acquire); s == Running; s = job.state.load(std::memory_order_acquire))
        job.state.wait(Running, std::memory_order_acquire);
    return job.answer;
}

void PathSearchPool::drop(int j) {
    Job& job = jobs_[static_cast<std::size_t>(j)];
    int expected = Open;
    // An Open job becomes Dropped so no one starts it; a Running job is asked to stop; a Done job
    // is left alone.
    if (!job.state.compare_exchange_strong(expected, Dropped, std::memory_order_acq_rel))
        job.stop.store(true, std::memory_order_relaxed);
}

void PathSearchPool::finish() {
    const int n = count_.load(std::memory_order_relaxed);
    for (int j = 0; j < n; ++j) drop(j);
    for (int j = 0; j < n; ++j) {
        Job& job = jobs_[static_cast<std::size_t>(j)];
        while (job.state.load(std::memory_order_acquire) == Running) job.state.wait(Running, std::memory_order_acquire);
    }
    count_.store(0, std::memory_order_release);
}

void PathSearchPool::work(std::stop_token stop, std::size_t worker) {
    AIByTree& ai = *searchers_[worker];
    uint32_t seen = 0;
    for (;;) {
        // The wait returns once the epoch differs from the last value seen.
        epoch_.wait(seen, std::memory_order_acquire);
        seen = epoch_.load(std::memory_order_acquire);
        if (stop.stop_requested()) return;
        for (;;) {
            // From the last job back: the caller works from the first one on.
            const int taken = next_.fetch_add(1, std::memory_order_acq_rel);
            const int n = count_.load(std::memory_order_acquire);
            if (taken >= n || taken >= kMaxJobs) break;
            // With n=5, the first worker claims index 4, then 3, and so on.
            Job& job = jobs_[static_cast<std::size_t>(n - 1 - taken)];
            int expected = Open;
            if (job.state.compare_exchange_strong(expected, Running, std::memory_order_acq_rel)) run(job, ai);
        }
    }
}

}  // namespace kelvo::match
