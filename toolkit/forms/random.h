#pragma once
// TRandom: the classic library's random generator, a 32-bit linear congruential sequence
// (seed * 134775813 + 1). Random(n) scales the new seed into 0 .. n - 1, so the same seed
// gives the same numbers on every target. Randomize() seeds it from the platform's clock.
#include <cstdint>

namespace platform {
class SystemFigures;
}

namespace tk {

class TRandom {
 public:
  std::uint32_t Seed() const { return seed_; }
  void SetSeed(std::uint32_t s) { seed_ = s; }
  void Randomize(platform::SystemFigures& figures);
  // 0 .. range - 1; 0 for a range of 0.
  std::uint32_t Random(std::uint32_t range) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * range) >> 32);
  }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace tk
