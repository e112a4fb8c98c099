#include "platform/storage/DataReader.h"

#include "platform/storage/DataReaderService.h"

namespace Windows::Storage::Streams {

using Windows::Foundation::HResultError;
namespace HResult = Windows::Foundation::HResult;

namespace {

char const* Describe(DataReaderCallKind kind) {
  switch (kind) {
    case DataReaderCallKind::FromBuffer: return "DataReader.FromBuffer";
    case DataReaderCallKind::ReadGuid: return "DataReader.ReadGuid";
  }
  return "DataReader";
}

}  // namespace

std::shared_ptr<DataReader> DataReader::FromBuffer(std::shared_ptr<IBuffer> const& buffer) {
  auto& service = DataReaderService::Instance();
  // Recorded before the null check, so a call refused for a null buffer still appears in the log.
  service.FromBuffer.AnswerNow(service.Record(DataReaderCallKind::FromBuffer),
                               [](std::optional<std::monostate>) { return std::monostate{}; });
  if (!buffer) throw HResultError(HResult::InvalidArg, u"The parameter is incorrect.");
  return std::make_shared<DataReader>(buffer->Bytes());
}

Guid DataReader::ReadGuid() {
  auto& service = DataReaderService::Instance();
  return service.ReadGuid.AnswerNow(service.Record(DataReaderCallKind::ReadGuid), [this](std::optional<Guid> chosen) {
    if (chosen) return *chosen;
    if (bytes_.size() - position_ < 16)
      throw HResultError(Windows::Foundation::HResult::Bounds,
                         u"The operation attempted to access data outside the valid range");
    Guid guid;
    guid.Data1 = static_cast<std::uint32_t>(ReadField(4));
    guid.Data2 = static_cast<std::uint16_t>(ReadField(2));
    guid.Data3 = static_cast<std::uint16_t>(ReadField(2));
    for (std::uint8_t& byte : guid.Data4) byte = bytes_[position_++];
    return guid;
  });
}

// Checks no bounds: the caller must know that size bytes are left.
std::uint64_t DataReader::ReadField(std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // For the bytes 78 56 34 12, little-endian visits indexes 3, 2, 1, 0 and gives 0x12345678;
    // big-endian gives 0x78563412.
    std::size_t index = byteOrder_ == Streams::ByteOrder::BigEndian ? i : size - 1 - i;
    value = (value << 8) | bytes_[position_ + index];
  }
  position_ += size;
  return value;
}

DataReaderService& DataReaderService::Instance() {
  static DataReaderService service;
  return service;
}

void DataReaderService::Reset() {
  FromBuffer.Reset();
  ReadGuid.Reset();
  log_.Clear();
}

DataReaderCall DataReaderService::Record(DataReaderCallKind kind) { return log_.Record({kind}, Describe(kind)); }

}  // namespace Windows::Storage::Streams
