// The products by reciprocals that stand in for divisions on the render
// path give the quotient's bits for every input they can be given: all 2^32
// float values, checked one by one, split across the processor's threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Orvane/Reciprocals.h"

namespace {

// The inputs where a check found a difference, for the form the plug-in
// uses and for the plain product by the reciprocal: how many, and the first
// few of them.
struct Differences {
  struct Found {
    uint64_t count = 0;
    std::vector<uint32_t> first;
    void add(uint32_t bits) {
      if (++count <= 16) first.push_back(bits);
    }
    void merge(const Found& other) {
      count += other.count;
      first.insert(first.end(), other.first.begin(), other.first.end());
      std::sort(first.begin(), first.end());
      if (first.size() > 16) first.resize(16);
    }
  };
  Found formInUse, plainProduct;
};

// Runs check(bits, differences) for every 32-bit pattern, on all threads.
template <typename Check>
Differences everyFloat(Check check) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  Differences all;
  std::mutex allLock;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Differences mine;
      const uint64_t begin = (uint64_t{1} << 32) * t / threads;
      const uint64_t end = (uint64_t{1} << 32) * (t + 1) / threads;
      for (uint64_t bits = begin; bits < end; ++bits) check(static_cast<uint32_t>(bits), mine);
      const std::lock_guard<std::mutex> hold(allLock);
      all.formInUse.merge(mine.formInUse);
      all.plainProduct.merge(mine.plainProduct);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return all;
}

// The index computation's step x = (phase + 3.1415927) / 6.2831854, in
// 64-bit from the float phase and rounded to a float. The value divided is
// a double, but one made from a float: the 2^32 phases give every dividend
// it can have, so this covers all of them. What is compared is the float the
// step keeps; the 64-bit quotients themselves differ for many phases.
TEST(Reciprocals, TheCycleFractionIsTheQuotientForEveryFloatPhase) {
  const Differences found = everyFloat([](uint32_t bits, Differences& differences) {
    const float phase = std::bit_cast<float>(bits);
    const double shifted = static_cast<double>(phase) + 3.1415927;
    const uint32_t quotient = std::bit_cast<uint32_t>(static_cast<float>(shifted / 6.2831854));
    const uint32_t product =
        std::bit_cast<uint32_t>(static_cast<float>(shifted * (1.0 / 6.2831854)));
    if (std::bit_cast<uint32_t>(orvane::cycleFraction(phase)) != quotient)
      differences.formInUse.add(bits);
    if (product != quotient) differences.plainProduct.add(bits);
  });
  EXPECT_EQ(found.formInUse.count, 0u)
      << "first at phase bits " << std::hex
      << (found.formInUse.first.empty() ? 0 : found.formInUse.first[0]);
  // The one phase that keeps the division is exactly the one that needs it.
  EXPECT_EQ(found.plainProduct.first, std::vector<uint32_t>{orvane::kPhaseWhereProductDiffers});
  EXPECT_EQ(found.plainProduct.count, 1u);
}

// The filter's cubic term (w * w * w) / -6, the cube a float and the
// division in 64-bit: the 2^32 floats are all the values it divides.
TEST(Reciprocals, TheCubicTermIsTheQuotientForEveryFloat) {
  const Differences found = everyFloat([](uint32_t bits, Differences& differences) {
    const float cube = std::bit_cast<float>(bits);
    const uint64_t quotient = std::bit_cast<uint64_t>(static_cast<double>(cube) / -6.0);
    if (std::bit_cast<uint64_t>(orvane::dividedByMinusSix(cube)) != quotient)
      differences.formInUse.add(bits);
  });
  EXPECT_EQ(found.formInUse.count, 0u)
      << "first at float bits " << std::hex
      << (found.formInUse.first.empty() ? 0 : found.formInUse.first[0]);
}

}  // namespace
