#include "platform/storage/DataReader.h"

namespace Windows::Storage::Streams {

using Windows::Foundation::HResultError;
namespace HResult = Windows::Foundation::HResult;

std::shared_ptr<DataReader> DataReader::FromBuffer(std::shared_ptr<IBuffer> const& buffer) {
  DataReaderStandIn::Service().Enter(DataReaderStandIn::Call::FromBuffer);
  if (!buffer) throw HResultError(HResult::InvalidArg, u"The parameter is incorrect.");
  // The reader loads the whole buffer at once: later changes to it do not show.
  return std::make_shared<DataReader>(buffer->Bytes());
}

Guid DataReader::ReadGuid() {
  DataReaderStandIn::Service().Enter(DataReaderStandIn::Call::ReadGuid);
  if (bytes_.size() - position_ < 16)
    throw HResultError(BoundsError, u"The operation attempted to access data outside the valid range");
  Guid guid;
  guid.Data1 = static_cast<std::uint32_t>(ReadField(4));
  guid.Data2 = static_cast<std::uint16_t>(ReadField(2));
  guid.Data3 = static_cast<std::uint16_t>(ReadField(2));
  for (std::uint8_t& byte : guid.Data4) byte = bytes_[position_++];
  return guid;
}

std::uint64_t DataReader::ReadField(std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::size_t index = byteOrder_ == Streams::ByteOrder::BigEndian ? i : size - 1 - i;
    value = (value << 8) | bytes_[position_ + index];
  }
  position_ += size;
  return value;
}

void DataReaderStandIn::FailAt(Call call, std::int32_t code, Windows::Foundation::String message) {
  Service().FailAt(call, code, std::move(message));
}

std::vector<DataReaderStandIn::Call> DataReaderStandIn::Calls() { return Service().Calls(); }

void DataReaderStandIn::Reset() { Service().Reset(); }

StandIn::Service<DataReaderStandIn::Call, DataReaderStandIn::State>& DataReaderStandIn::Service() {
  static StandIn::Service<Call, State> service;
  return service;
}

}  // namespace Windows::Storage::Streams
