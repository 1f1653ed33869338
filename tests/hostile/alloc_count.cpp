#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace hostile {
namespace {

std::atomic<long long> held{0}, peak{0};

// Every block carries its size in front, kept to the largest alignment.
constexpr std::size_t kHead = alignof(std::max_align_t);

void* Take(std::size_t n, std::size_t align = kHead) {
  const std::size_t head = align > kHead ? align : kHead;
  void* raw = align > kHead ? std::aligned_alloc(align, ((n + head + align - 1) / align) * align) : std::malloc(n + head);
  if (!raw) throw std::bad_alloc();
  *static_cast<std::size_t*>(raw) = n;
  *reinterpret_cast<std::size_t*>(static_cast<char*>(raw) + head - sizeof(std::size_t)) = head;
  const long long now = held.fetch_add((long long)n) + (long long)n;
  long long p = peak.load();
  while (now > p && !peak.compare_exchange_weak(p, now)) {
  }
  return static_cast<char*>(raw) + head;
}

void Give(void* p) {
  if (!p) return;
  char* c = static_cast<char*>(p);
  const std::size_t head = *reinterpret_cast<std::size_t*>(c - sizeof(std::size_t));
  char* raw = c - head;
  held.fetch_sub((long long)*reinterpret_cast<std::size_t*>(raw));
  std::free(raw);
}

}  // namespace

long long HeldBytes() { return held.load(); }
long long PeakBytes() { return peak.load(); }
void MarkPeak() { peak.store(held.load()); }

}  // namespace hostile

void* operator new(std::size_t n) { return hostile::Take(n); }
void* operator new[](std::size_t n) { return hostile::Take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return hostile::Take(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return hostile::Take(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return hostile::Take(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return hostile::Take(n, std::size_t(a)); }
void operator delete(void* p) noexcept { hostile::Give(p); }
void operator delete[](void* p) noexcept { hostile::Give(p); }
void operator delete(void* p, std::size_t) noexcept { hostile::Give(p); }
void operator delete[](void* p, std::size_t) noexcept { hostile::Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { hostile::Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { hostile::Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { hostile::Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { hostile::Give(p); }
