#pragma once
// Reads typed values from a byte buffer, front to back. Multi-byte fields are
// read in the reader's byte order, big-endian unless the caller sets it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/storage/Guid.h"
#include "platform/storage/IBuffer.h"

namespace Windows::Storage::Streams {

enum class ByteOrder : std::int32_t { LittleEndian = 0, BigEndian = 1 };

class DataReader : public Windows::Foundation::Object {
 public:
  // Fails with E_INVALIDARG for a null buffer. The reader loads the whole
  // buffer at once.
  static std::shared_ptr<DataReader> FromBuffer(std::shared_ptr<IBuffer> const& buffer);

  Streams::ByteOrder ByteOrder() const noexcept { return byteOrder_; }
  void ByteOrder(Streams::ByteOrder value) noexcept { byteOrder_ = value; }

  // Reads 16 bytes; fails with E_BOUNDS when fewer are left.
  Guid ReadGuid();

  explicit DataReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

 private:
  std::uint64_t ReadField(std::size_t size);

  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  Streams::ByteOrder byteOrder_ = Streams::ByteOrder::BigEndian;
};

}  // namespace Windows::Storage::Streams
