/*
 * Runs submitted work one piece at a time on its own thread, with a single slot for waiting work
 * and another for the finished result. Submit fills the first slot and wakes Loop, which runs the
 * work and fills the second for Take. The mutex m_ guards the shared state but is released while
 * work or the callback runs.
 */
#include "image/preview_worker.h"

#include <exception>
#include <new>

namespace kolvi {

// thread_ is declared last, so the mutex, conditions and flags exist before Loop starts.
PreviewWorker::PreviewWorker() : thread_([this] { Loop(); }) {}

PreviewWorker::~PreviewWorker() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  // Work already running is finished first; waiting work was dropped above.
  thread_.join();
}

void PreviewWorker::SetOnDone(std::function<void()> f) {
  std::lock_guard<std::mutex> lock(m_);
  onDone_ = std::move(f);
}

std::uint64_t PreviewWorker::Submit(Work w) {
  std::uint64_t serial;
  {
    std::lock_guard<std::mutex> lock(m_);
    serial = ++submitted_;
    // With 1 running and 2 waiting, submitting 3 discards 2.
    pending_ = std::move(w);  // work that waited is dropped
    pendingSerial_ = serial;
  }
  wake_.notify_all();
  return serial;
}

std::optional<PreviewWorker::Done> PreviewWorker::Take() {
  std::lock_guard<std::mutex> lock(m_);
  if (!done_ || done_->serial <= taken_) return std::nullopt;
  std::optional<Done> d = std::move(done_);
  done_.reset();
  taken_ = d->serial;
  return d;
}

void PreviewWorker::Wait() {
  std::unique_lock<std::mutex> lock(m_);
  idle_.wait(lock, [&] { return !pending_ && !running_; });
}

bool PreviewWorker::Idle() const {
  std::lock_guard<std::mutex> lock(m_);
  return !pending_ && !running_;
}

std::uint64_t PreviewWorker::LastSubmitted() const {
  std::lock_guard<std::mutex> lock(m_);
  return submitted_;
}

void PreviewWorker::Loop() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || pending_; });
    if (stop_) return;
    Work w = std::move(*pending_);
    pending_.reset();
    const std::uint64_t serial = pendingSerial_;
    running_ = true;
    lock.unlock();
    Result r;
    try {
      r = w();
    } catch (const std::bad_alloc&) {
      r = Result{};
      r.error = "not enough memory for the preview";
    } catch (const std::exception& e) {
      r = Result{};
      r.error = e.what();
    }
    lock.lock();
    running_ = false;
    if (!done_ || done_->serial < serial) done_ = Done{serial, std::move(r)};
    // Copied under the lock and called without it, so the callback may itself call Take.
    std::function<void()> notify = onDone_;
    lock.unlock();
    if (notify) notify();
    lock.lock();
    // Checked again because new work may have been submitted during the callback.
    if (!pending_ && !running_) idle_.notify_all();
  }
}

}  // namespace kolvi
