#include "platform/win32/win32_handle_count.h"

#include <atomic>

namespace platform::win32 {
namespace {

std::atomic<long>& Counter(HandleKind kind) {
  static std::atomic<long> counters[kHandleKinds] = {};
  return counters[static_cast<int>(kind)];
}

}  // namespace

long LiveHandles(HandleKind kind) {
  return Counter(kind).load(std::memory_order_relaxed);
}

void CountHandle(HandleKind kind, int delta) {
  Counter(kind).fetch_add(delta, std::memory_order_relaxed);
}

}  // namespace platform::win32
