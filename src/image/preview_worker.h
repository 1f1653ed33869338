// A thread that computes previews away from the window's thread, so that
// dragging a slider over a slow effect never freezes the window.  Only the
// newest work counts: work handed over while other work waits replaces it
// (the older is dropped unstarted), and of the finished results only the
// newest not yet taken is kept.  The window takes results on its own
// thread, when it is told that one is ready.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "effects/effect_table.h"
#include "gdi/bitmap.h"

namespace kolvi {

class PreviewWorker {
 public:
  // What a piece of work gives: the picture to show (none when there is
  // nothing to show), and the panel values the effect changed.
  struct Result {
    std::optional<gdi::Bitmap> picture;
    effects::EffectValues values;
    std::string error;  // what went wrong (a picture too large for the memory left)
    double effectMs = 0;  // how long the effect took
  };
  using Work = std::function<Result()>;
  struct Done {
    std::uint64_t serial = 0;
    Result result;
  };

  PreviewWorker();
  ~PreviewWorker();
  PreviewWorker(const PreviewWorker&) = delete;
  PreviewWorker& operator=(const PreviewWorker&) = delete;

  // Called on the worker's thread after each finished piece of work: the
  // window asks its own thread to Take.  Set it before the first Submit.
  void SetOnDone(std::function<void()> f);

  // Hands over work; returns its serial number (1, 2, ...).
  std::uint64_t Submit(Work w);
  // The newest finished work not yet taken, if it is newer than any taken
  // before.
  std::optional<Done> Take();
  // Waits until no work waits or runs.
  void Wait();
  bool Idle() const;
  // The serial of the last work handed over.
  std::uint64_t LastSubmitted() const;

 private:
  void Loop();

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::optional<Work> pending_;
  std::uint64_t pendingSerial_ = 0, submitted_ = 0, taken_ = 0;
  bool running_ = false, stop_ = false;
  std::optional<Done> done_;
  std::function<void()> onDone_;
  std::thread thread_;
};

}  // namespace kolvi
