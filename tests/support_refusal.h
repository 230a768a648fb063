// The test program's allocator, made to refuse one allocation: WithAllocationRefused runs some work
// with the k-th allocation it counts refused (std::bad_alloc). This header replaces operator new:
// include it in one file of a test program only. The sanitizer builds keep their own allocator and
// refuse nothing; tests that need a refusal skip there.
#pragma once

#include <cstdlib>
#include <execinfo.h>
#include <limits>
#include <new>

namespace qmtest {

namespace refusal {
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Counted allocations that may still be had before one is refused; none is while this is kNone.
inline std::size_t left = kNone;
inline bool refused = false;
// Whether an allocation of `size` bytes asked for by the code at `caller` counts; all do when unset.
inline bool (*counts)(std::size_t size, void* caller) = nullptr;
}  // namespace refusal

// Runs `work` with the k-th allocation that `counts` admits (any, when null) refused; true when one
// was, false when the work needed fewer.
template <class Work>
bool WithAllocationRefused(std::size_t k, bool (*counts)(std::size_t, void*), Work&& work) {
  struct Reset {
    ~Reset() {
      refusal::left = refusal::kNone;
      refusal::counts = nullptr;
    }
  } reset;
  refusal::counts = counts;
  refusal::refused = false;
  refusal::left = k;
  work();
  return refusal::refused;
}

}  // namespace qmtest

#if !QM_UNDER_SANITIZER
void* operator new(std::size_t n) {
  using namespace qmtest::refusal;
  if (left != kNone && (counts == nullptr || counts(n, __builtin_return_address(0))) && left-- == 0) {
    left = kNone;
    refused = true;
    if (std::getenv("QM_TRACE_REFUSAL") != nullptr) {  // where each refused allocation was asked for
      void* frames[40];
      backtrace_symbols_fd(frames, backtrace(frames, 40), 2);
    }
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
