#pragma once

#include <cstdio>
#include <cstdlib>

namespace hollowmere::fuzz {

// A broken invariant aborts, which the fuzzer reports as a crash.
inline void require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "broken invariant: %s\n", invariant);
  std::abort();
}

}  // namespace hollowmere::fuzz
