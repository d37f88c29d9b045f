// MemoryBlock: zeroed, aligned storage; little-endian values at any byte
// offset; every access outside the block refused without touching it.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"

namespace {

using platform::MemoryBlock;
using platform::OutOfBoundsException;

// Zero is among the sizes: even an empty block hands out a non-null address, and every address is
// a multiple of 16.
TEST(MemoryBlock, BlocksOfTheProgramsSizesStartZeroedAndAligned) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{21}, std::size_t{408},
                                 std::size_t{409}, std::size_t{184320}}) {
    SCOPED_TRACE(size);
    const MemoryBlock block(size);
    EXPECT_EQ(block.Size(), size);
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % 16, 0u);
    // Every byte is read back, so the block must be zeroed when it is created.
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(block.Byte(static_cast<std::int64_t>(i)), 0);
  }
}

TEST(MemoryBlock, ValuesAreLittleEndianAtAnyOffset) {
  MemoryBlock block(16);
  // Offset 1 is unaligned; the value's lowest byte 0x04 lands at 1 and its highest byte 0x01 at 4.
  block.SetInt32(1, 0x01020304);
  EXPECT_EQ(block.Byte(1), 0x04);
  EXPECT_EQ(block.Byte(4), 0x01);
  EXPECT_EQ(block.Int32(1), 0x01020304);
  // -2 in sixteen bits is 0xFFFE, stored low byte first as FE, then FF.
  block.SetInt16(7, -2);
  EXPECT_EQ(block.Byte(7), 0xFE);
  EXPECT_EQ(block.Byte(8), 0xFF);
  EXPECT_EQ(block.Int16(7), -2);
  block.SetSingle(0, 1.0f);
  // The bytes of 1.0f lowest first, compared against the raw start of the block.
  const std::uint8_t oneAsSingle[] = {0x00, 0x00, 0x80, 0x3F};
  EXPECT_EQ(std::memcmp(block.Data(), oneAsSingle, 4), 0);
  // A float at the odd offset 3 must round-trip bit for bit.
  block.SetSingle(3, -0.999969482421875f);
  EXPECT_EQ(block.Single(3), -0.999969482421875f);
  block.SetDouble(8, 6.283185307179586);
  EXPECT_EQ(block.Double(8), 6.283185307179586);
  block.SetByte(15, 0xF7);
  EXPECT_EQ(block.Byte(15), 0xF7);
}

TEST(MemoryBlock, AccessOutsideTheBlockThrowsAndChangesNothing) {
  MemoryBlock block(21);  // the octave tuning message
  // Each width is paired with offsets and whether they lie inside. A read of width w at offset o
  // fits only when o >= 0 and o + w <= 21, so four bytes at 17 end on byte 20, but at 18 they
  // would need byte 21. The int64 extremes must be refused too, where o + w does not fit in the
  // type.
  const std::vector<std::pair<std::size_t, std::vector<std::pair<std::int64_t, bool>>>> cases = {
      {1, {{0, true}, {20, true}, {21, false}, {-1, false}, {INT64_MAX, false}}},
      {2, {{19, true}, {20, false}, {INT64_MIN, false}}},
      {4, {{17, true}, {18, false}, {-3, false}}},
      {8, {{13, true}, {14, false}}},
  };
  for (const auto& [width, offsets] : cases) {
    for (const auto& [offset, inside] : offsets) {
      SCOPED_TRACE(::testing::Message() << width << " bytes at " << offset);
      auto read = [&, width = width, offset = offset] {
        switch (width) {
          case 1:
            return static_cast<double>(block.Byte(offset));
          case 2:
            return static_cast<double>(block.Int16(offset));
          case 4:
            // Both 4-byte readers are called; summing them only gives the lambda a single return
            // type.
            return static_cast<double>(block.Int32(offset)) + block.Single(offset);
          default:
            return block.Double(offset);
        }
      };
      auto write = [&, width = width, offset = offset] {
        switch (width) {
          case 1:
            block.SetByte(offset, 0xAA);
            break;
          case 2:
            block.SetInt16(offset, -1);
            break;
          case 4:
            block.SetInt32(offset, -1);
            block.SetSingle(offset, -1);
            break;
          default:
            block.SetDouble(offset, -1);
            break;
        }
      };
      if (inside) {
        EXPECT_NO_THROW(read());
      } else {
        EXPECT_THROW(read(), OutOfBoundsException);
        // A copy taken before each refused write lets the comparison show that no byte changed,
        // not even part of the value.
        const MemoryBlock before = block;
        EXPECT_THROW(write(), OutOfBoundsException);
        EXPECT_EQ(std::memcmp(before.Data(), block.Data(), block.Size()), 0);
      }
    }
  }
  MemoryBlock empty(0);
  // An empty block refuses even offset 0.
  EXPECT_THROW(empty.Byte(0), OutOfBoundsException);
}

TEST(MemoryBlock, CopiesAreIndependentAndMovesKeepTheAddress) {
  MemoryBlock wave(184320);
  // 184316 addresses the last four bytes of the 184320-byte block.
  wave.SetSingle(184316, 0.5f);
  MemoryBlock copy = wave;
  EXPECT_NE(copy.Data(), wave.Data());
  EXPECT_EQ(copy.Single(184316), 0.5f);
  copy.SetSingle(184316, -0.5f);
  EXPECT_EQ(wave.Single(184316), 0.5f);

  // The plug-in keeps the address it was handed; moving the block must not
  // invalidate it.
  std::byte* address = wave.Data();
  MemoryBlock moved = std::move(wave);
  EXPECT_EQ(moved.Data(), address);
  EXPECT_EQ(moved.Size(), 184320u);
  // The moved-from block refuses every access.
  EXPECT_THROW(wave.Byte(0), OutOfBoundsException);  // NOLINT(bugprone-use-after-move)
}

TEST(MemoryBlock, TheStageWordWorksThroughAnAtomicReference) {
  // The block's 16-byte alignment also meets the int32 alignment that atomic_ref needs; a store
  // through it shows up in Int32.
  static_assert(std::atomic_ref<std::int32_t>::is_always_lock_free);
  MemoryBlock status(4);
  status.SetInt32(0, 4);
  std::atomic_ref<std::int32_t> word(*reinterpret_cast<std::int32_t*>(status.Data()));
  EXPECT_EQ(word.load(std::memory_order_relaxed), 4);
  word.store(0, std::memory_order_relaxed);
  EXPECT_EQ(status.Int32(0), 0);
}

}  // namespace
