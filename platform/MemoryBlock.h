// A fixed-size block of raw bytes, zeroed at creation, read and written at
// byte offsets in the processor's byte order (little-endian on every target
// of this program). Every access is bounds-checked; Data() gives the raw
// address for the plug-in and the audio code, aligned to 64 bytes, so a
// 32-bit word at offset 0 suits std::atomic_ref and vector loads alike.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "memory blocks hold values in little-endian order, as the plug-in reads them");

class MemoryBlock {
 public:
  static constexpr std::size_t kAlignment = 64;

  explicit MemoryBlock(std::size_t size);
  // A copy is a new block with the same bytes.
  MemoryBlock(const MemoryBlock& other);
  MemoryBlock& operator=(const MemoryBlock& other);
  MemoryBlock(MemoryBlock&& other) noexcept;
  MemoryBlock& operator=(MemoryBlock&& other) noexcept;
  ~MemoryBlock() = default;

  std::size_t Size() const { return size_; }
  std::byte* Data() { return data_.get(); }
  const std::byte* Data() const { return data_.get(); }

  // Each throws OutOfBoundsException unless the whole value lies inside.
  std::uint8_t Byte(std::int64_t offset) const;
  void SetByte(std::int64_t offset, std::uint8_t value);
  std::int16_t Int16(std::int64_t offset) const;
  void SetInt16(std::int64_t offset, std::int16_t value);
  std::int32_t Int32(std::int64_t offset) const;
  void SetInt32(std::int64_t offset, std::int32_t value);
  float Single(std::int64_t offset) const;
  void SetSingle(std::int64_t offset, float value);
  double Double(std::int64_t offset) const;
  void SetDouble(std::int64_t offset, double value);

 private:
  struct AlignedDelete {
    void operator()(std::byte* bytes) const;
  };

  template <typename T>
  T Read(std::int64_t offset) const;
  template <typename T>
  void Write(std::int64_t offset, T value);
  std::byte* Checked(std::int64_t offset, std::size_t width) const;

  std::size_t size_;
  std::unique_ptr<std::byte[], AlignedDelete> data_;
};

}  // namespace platform
