/*
 * Cuts a range into chunks and runs them on the calling thread and a pool of helpers. Chunks picks
 * the boundaries, RunChunks makes each neighbouring pair a numbered task, and Pool::Run publishes
 * the run under m_, wakes the helpers and takes tasks itself. An atomic counter deals out the
 * numbers, so which thread gets which chunk can vary.
 */
#include "effects/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "effects/engine.h"

namespace effects {

namespace {

// Below this many pixels a job is not worth waking other threads for.
constexpr std::int64_t kMinChunkWork = 1 << 15;

// A nested Run on this thread must not reach runMutex_: the outer run holds it until its tasks
// end, so both would wait forever.
thread_local bool tInsideRun = false;

// Worker threads that wait for a run of numbered tasks; the calling thread
// takes tasks too.  One run at a time; a run started from inside a task
// runs on its thread alone.
class Pool {
 public:
  static Pool& Get() {
    static Pool pool;
    return pool;
  }

  ~Pool() {
    {
      // Set under m_ so that a helper between its check and its sleep cannot miss the wake-up.
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Run(int tasks, int threads, const std::function<void(int)>& task) {
    if (tasks <= 0) return;
    if (tInsideRun || threads <= 1 || tasks == 1) {
      for (int i = 0; i < tasks; ++i) task(i);
      return;
    }
    std::lock_guard<std::mutex> runLock(runMutex_);
    {
      std::unique_lock<std::mutex> lock(m_);
      Grow(std::min(threads - 1, kMaxWorkers));
      task_ = &task;
      tasks_ = tasks;
      next_ = 0;
      error_ = nullptr;
      // The caller takes tasks too: 3 tasks with 7 helpers at hand want only 2.
      helpersWanted_ = std::min({threads - 1, int(threads_.size()), tasks - 1});
      helpersJoined_ = 0;
      helpersBusy_ = 0;
      ++generation_;
    }
    wake_.notify_all();
    Work();
    std::exception_ptr error;
    {
      std::unique_lock<std::mutex> lock(m_);
      // A helper waking late now goes back to waiting instead of calling through task_ after it is
      // cleared.
      helpersWanted_ = helpersJoined_;  // nobody joins from now on
      finished_.wait(lock, [&] { return helpersBusy_ == 0; });
      task_ = nullptr;
      error = error_;
      error_ = nullptr;
    }
    if (error) std::rethrow_exception(error);
  }

 private:
  static constexpr int kMaxWorkers = 255;

  void Grow(int n) {
    while (int(threads_.size()) < n) threads_.emplace_back([this] { Loop(); });
  }

  // Takes tasks until none is left.
  void Work() {
    tInsideRun = true;
    for (;;) {
      const int i = next_.fetch_add(1);
      if (i >= tasks_) break;
      try {
        (*task_)(i);
      } catch (...) {
        // Only the first exception is kept; the remaining tasks still run.
        std::lock_guard<std::mutex> lock(m_);
        if (!error_) error_ = std::current_exception();
      }
    }
    tInsideRun = false;
  }

  void Loop() {
    std::unique_lock<std::mutex> lock(m_);
    std::uint64_t seen = generation_;
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      if (helpersJoined_ >= helpersWanted_) continue;
      ++helpersJoined_;
      ++helpersBusy_;
      lock.unlock();
      Work();
      lock.lock();
      if (--helpersBusy_ == 0) finished_.notify_all();
    }
  }

  std::mutex runMutex_;
  std::mutex m_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* task_ = nullptr;
  int tasks_ = 0;
  std::atomic<int> next_{0};
  std::exception_ptr error_;
  int helpersWanted_ = 0, helpersJoined_ = 0, helpersBusy_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace

std::vector<int> Chunks(int n, std::int64_t work) {
  if (n <= 0) return {0};
  const int threads = ThreadsInUse();
  const std::int64_t total = std::int64_t(n) * std::max<std::int64_t>(work, 1);
  std::int64_t k = 1;
  // With 8 threads, 1000 rows of 1000 pixels give min(32, 30, 1000) = 30 chunks.
  if (threads > 1 && total >= 2 * kMinChunkWork) {
    // A few chunks per thread even out rows of unequal cost.
    k = std::min<std::int64_t>({std::int64_t(threads) * 4, total / kMinChunkWork, n});
  }
  std::vector<int> b(std::size_t(k) + 1);
  // For n = 10 and k = 4 this gives 0, 2, 5, 7, 10; k <= n keeps every chunk non-empty.
  for (std::int64_t i = 0; i <= k; ++i) b[std::size_t(i)] = int(std::int64_t(n) * i / k);
  return b;
}

void RunChunks(const std::vector<int>& bounds, const std::function<void(int, int)>& body) {
  const int k = int(bounds.size()) - 1;
  if (k <= 0) return;
  if (k == 1) {
    body(bounds[0], bounds[1]);
    return;
  }
  // Capturing by reference works because Run returns only after its last task.
  const std::function<void(int)> task = [&](int i) { body(bounds[std::size_t(i)], bounds[std::size_t(i) + 1]); };
  Pool::Get().Run(k, ThreadsInUse(), task);
}

}  // namespace effects
