/*
 * Implements the bounds-checked byte block. Its storage is one 64-byte-aligned, zero-filled
 * allocation, owned by a unique_ptr whose deleter frees it with the matching aligned delete. Every
 * typed getter and setter goes through Read or Write, which ask Checked for the address and copy
 * the value's bytes with memcpy. Copies allocate fresh storage. Moves hand the allocation over and
 * leave the source with size 0 and no storage, so any access to the source then throws.
 */
#include "platform/MemoryBlock.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "platform/Exceptions.h"

namespace platform {
namespace {

std::byte* Allocate(std::size_t size) {
  // At least one byte, so Data() is a valid address also for an empty block.
  const std::size_t bytes = size == 0 ? 1 : size;
  auto* data =
      static_cast<std::byte*>(::operator new (bytes, std::align_val_t{MemoryBlock::kAlignment}));
  std::memset(data, 0, bytes);
  return data;
}

}  // namespace

// Must pair with the aligned operator new in Allocate; a plain delete would not match that
// allocation.
void MemoryBlock::AlignedDelete::operator()(std::byte* bytes) const {
  ::operator delete (bytes, std::align_val_t{kAlignment});
}

MemoryBlock::MemoryBlock(std::size_t size) : size_(size), data_(Allocate(size)) {}

MemoryBlock::MemoryBlock(const MemoryBlock& other)
    : size_(other.size_), data_(Allocate(other.size_)) {
  if (size_ > 0) std::memcpy(data_.get(), other.data_.get(), size_);
}

// Builds the copy first and then moves it in, so a failed allocation leaves this block unchanged.
MemoryBlock& MemoryBlock::operator=(const MemoryBlock& other) {
  if (this != &other) {
    MemoryBlock copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// The bytes move with the block, so an address taken from Data() stays valid;
// the moved-from block is empty (size 0, no address).
MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : size_(std::exchange(other.size_, 0)), data_(std::move(other.data_)) {}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
  size_ = std::exchange(other.size_, 0);
  data_ = std::move(other.data_);
  return *this;
}

std::byte* MemoryBlock::Checked(std::int64_t offset, std::size_t width) const {
  // Comparing offset with size first keeps size_ - offset from wrapping, and comparing width with
  // the remainder avoids overflowing offset + width. In an 8-byte block, offset 6 with width 4
  // throws because 4 > 2, while offset 8 with width 0 passes.
  if (offset < 0 || !data_ || static_cast<std::uint64_t>(offset) > size_ ||
      width > size_ - static_cast<std::size_t>(offset)) {
    throw OutOfBoundsException("MemoryBlock offset " + std::to_string(offset) + " (" +
                               std::to_string(width) + " bytes) outside a block of " +
                               std::to_string(size_) + " bytes");
  }
  return data_.get() + offset;
}

template <typename T>
T MemoryBlock::Read(std::int64_t offset) const {
  T value;
  // memcpy rather than a pointer cast, so an offset that is not a multiple of sizeof(T) still
  // reads correctly.
  std::memcpy(&value, Checked(offset, sizeof(T)), sizeof(T));
  return value;
}

template <typename T>
void MemoryBlock::Write(std::int64_t offset, T value) {
  std::memcpy(Checked(offset, sizeof(T)), &value, sizeof(T));
}

std::uint8_t MemoryBlock::Byte(std::int64_t offset) const { return Read<std::uint8_t>(offset); }
void MemoryBlock::SetByte(std::int64_t offset, std::uint8_t value) { Write(offset, value); }
std::int16_t MemoryBlock::Int16(std::int64_t offset) const { return Read<std::int16_t>(offset); }
void MemoryBlock::SetInt16(std::int64_t offset, std::int16_t value) { Write(offset, value); }
std::int32_t MemoryBlock::Int32(std::int64_t offset) const { return Read<std::int32_t>(offset); }
void MemoryBlock::SetInt32(std::int64_t offset, std::int32_t value) { Write(offset, value); }
float MemoryBlock::Single(std::int64_t offset) const { return Read<float>(offset); }
void MemoryBlock::SetSingle(std::int64_t offset, float value) { Write(offset, value); }
double MemoryBlock::Double(std::int64_t offset) const { return Read<double>(offset); }
void MemoryBlock::SetDouble(std::int64_t offset, double value) { Write(offset, value); }

}  // namespace platform
