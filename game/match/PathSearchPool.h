#pragma once
// Bot path searches computed ahead on worker threads. Within one movement pass the collision
// grid is only read, so a search depends on nothing but its start, goal, step and that grid:
// the pass asks for the searches its bots will probably make (from the riders' places at its
// start), and each bot takes the answer whose inputs turn out to be its own, or searches
// itself when they are not. Answers are therefore exactly what a search in order would give.
//
// The threads, their search buffers and the jobs are made once; a pass allocates nothing.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "game/match/AIByTree.h"
#include "game/match/FloorRegions.h"

namespace kelvo::match {

// One search: from the start to the goal over nodes `step` cells apart.
struct PathQuery {
    int32_t startX = 0, startZ = 0;
    int32_t goalX = 0, goalZ = 0;
    int32_t step = 1;
    bool operator==(const PathQuery&) const = default;
};

// A search as the bots make it: the first two waypoints of the path findPath traces, none when
// it traces none. With `regions` labelled from the same grid (or null), a goal out of the
// start's region's reach gives none without a search; a long search gives up as soon as the
// goal proves out of its lattice's reach.
PathLegs searchPath(AIByTree& ai, const PathQuery& query, const GridView& grid, const FloorRegions* regions);

class PathSearchPool {
public:
    static constexpr int kMaxJobs = 64;

    // `workers` threads (0: every search runs on the caller's thread).
    explicit PathSearchPool(int workers);
    ~PathSearchPool();
    PathSearchPool(const PathSearchPool&) = delete;
    PathSearchPool& operator=(const PathSearchPool&) = delete;

    // Sizes every worker's buffers for the grid (a first search would, in the middle of a step).
    void reserveFor(const GridView& grid);
    // None: since searches that cannot trace a path give up early, whole rounds measure no
    // faster with workers, on two cores or on eight, and the wake-ups cost a little each pass.
    static int defaultWorkers() { return 0; }
    int workers() const { return static_cast<int>(threads_.size()); }

    // Starts the searches (the first kMaxJobs of them) on a grid that nobody writes until
    // finish(), with the grid's regions (or null). The previous batch must have been finished.
    void start(std::span<const PathQuery> queries, const GridView& grid, const FloorRegions* regions);
    // The answer of job j of the batch; the caller searches with `own` when no worker has
    // taken the job yet, and waits when one is at it.
    const PathLegs& answer(int j, AIByTree& own);
    // Job j will not be asked for: dropped, or stopped if a worker is at it.
    void drop(int j);
    // Drops the jobs nobody took and stops those running: the grid may change afterwards.
    void finish();
    const PathQuery& query(int j) const { return jobs_[static_cast<std::size_t>(j)].query; }
    int jobCount() const { return count_.load(std::memory_order_relaxed); }
    // Answers handed out since the pool was made.
    int64_t answersTaken() const { return taken_; }

private:
    enum State : int { Open = 0, Running = 1, Done = 2, Dropped = 3 };
    struct Job {
        PathQuery query;
        PathLegs answer;
        std::atomic<int> state{Done};
        std::atomic<bool> stop{false};
    };

    void work(std::stop_token stop, std::size_t worker);
    void run(Job& job, AIByTree& ai);

    std::array<Job, kMaxJobs> jobs_;
    GridView grid_;
    const FloorRegions* regions_ = nullptr;
    GridView reserved_;  // the grid the workers' buffers are sized for
    std::atomic<int> count_{0};
    std::atomic<int> next_{kMaxJobs};
    std::atomic<uint32_t> epoch_{0};
    int64_t taken_ = 0;
    std::vector<std::unique_ptr<AIByTree>> searchers_;  // one per worker
    std::vector<std::jthread> threads_;
};

}  // namespace kelvo::match
