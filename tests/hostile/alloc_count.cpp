#include "alloc_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace hostile {
namespace {

std::atomic<long long> held{0}, peak{0};

void Add(long long n) {
  const long long now = held.fetch_add(n) + n;
  long long p = peak.load();
  while (now > p && !peak.compare_exchange_weak(p, now)) {
  }
}

}  // namespace

long long HeldBytes() { return held.load(); }
long long PeakBytes() { return peak.load(); }
void MarkPeak() { peak.store(held.load()); }

}  // namespace hostile

#if defined(__SANITIZE_ADDRESS__)
#define COUNT_THROUGH_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COUNT_THROUGH_NEW 1
#endif
#endif

#ifdef COUNT_THROUGH_NEW

// Under the address sanitizer the C library's allocator is the sanitizer's
// own: count what goes through operator new, each block carrying its size.
namespace {
constexpr std::size_t kHead = alignof(std::max_align_t);

void* Take(std::size_t n, std::size_t align = kHead) {
  const std::size_t head = align > kHead ? align : kHead;
  void* raw = align > kHead ? std::aligned_alloc(align, ((n + head + align - 1) / align) * align) : std::malloc(n + head);
  if (!raw) throw std::bad_alloc();
  *static_cast<std::size_t*>(raw) = n;
  *reinterpret_cast<std::size_t*>(static_cast<char*>(raw) + head - sizeof(std::size_t)) = head;
  hostile::Add((long long)n);
  return static_cast<char*>(raw) + head;
}

void Give(void* p) {
  if (!p) return;
  char* c = static_cast<char*>(p);
  const std::size_t head = *reinterpret_cast<std::size_t*>(c - sizeof(std::size_t));
  char* raw = c - head;
  hostile::Add(-(long long)*reinterpret_cast<std::size_t*>(raw));
  std::free(raw);
}
}  // namespace

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return Take(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Take(n, std::size_t(a)); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Give(p); }

#else

// Otherwise the C library's allocator itself is counted, so what the codec
// libraries take (libpng, zlib, libjpeg, giflib, libtiff allocate with
// malloc) counts as much as our own; operator new goes through malloc too.
// The blocks come from the C library's own functions and are measured by
// their usable size.
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t);
void __libc_free(void*);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {
void* Counted(void* p) {
  if (p) hostile::Add((long long)malloc_usable_size(p));
  return p;
}
}  // namespace

extern "C" {
void* malloc(std::size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return Counted(__libc_calloc(n, size)); }
void* memalign(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, std::size_t align, std::size_t n) {
  if (align < sizeof(void*) || (align & (align - 1)) != 0) return 22;  // EINVAL
  void* p = __libc_memalign(align, n);
  if (!p) return 12;  // ENOMEM
  *out = Counted(p);
  return 0;
}
void free(void* p) {
  if (!p) return;
  hostile::Add(-(long long)malloc_usable_size(p));
  __libc_free(p);
}
void* realloc(void* p, std::size_t n) {
  const long long old = p ? (long long)malloc_usable_size(p) : 0;
  void* q = __libc_realloc(p, n);
  if (q) {
    hostile::Add(-old);
    return Counted(q);
  }
  if (p && n == 0) hostile::Add(-old);  // freed
  return q;
}
}

#endif
