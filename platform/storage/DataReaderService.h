#pragma once
// The stand-in behind DataReader: one per process, reset by tests. It records
// every call in order and lets a test script each one (platform/standin/Script.h).
//
// Its own answers, when a script leaves one to it:
//   FromBuffer  a reader over the buffer's bytes
//   ReadGuid    the next 16 bytes in the reader's byte order; fewer left: E_BOUNDS
// A GUID that a script chooses is answered without reading the buffer.

#include <mutex>
#include <variant>
#include <vector>

#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"
#include "platform/storage/Guid.h"

namespace Windows::Storage::Streams {

enum class DataReaderCallKind { FromBuffer, ReadGuid };

struct DataReaderCall {
  DataReaderCallKind kind;
  int number = 0;  // 1 for the first call of its kind since Reset
};

class DataReaderService {
 public:
  static DataReaderService& Instance();

  void Reset();
  StandIn::CallLog<DataReaderCall> const& Log() const noexcept { return log_; }

  StandIn::Script<std::monostate, DataReaderCall> FromBuffer;
  StandIn::Script<Guid, DataReaderCall> ReadGuid;

  // Called by DataReader.
  DataReaderCall Record(DataReaderCallKind kind);

 private:
  DataReaderService() = default;

  StandIn::CallLog<DataReaderCall> log_;
};

}  // namespace Windows::Storage::Streams
