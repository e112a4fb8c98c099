#pragma once
// JSON text for JavaScript values on the engine's message channel. Every
// UTF-16 code unit survives the round trip: the writer emits ASCII only
// (other code units, lone surrogates included, as \uXXXX), and the reader
// takes each \uXXXX as one code unit. Numbers keep their kind: an integer
// without fraction or exponent reads as Int64 (Double when it does not fit),
// every other number as Double; a Double is always written with a fraction or
// an exponent so that it reads back as Double. Object properties keep their
// order.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/react/JSValue.h"

namespace Microsoft::ReactNative {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// NaN and the infinities, which JSON cannot hold, are written as null (as
// JSON.stringify does).
std::string ToJson(JSValue const& value);

// Throws JsonError for text that is not exactly one JSON value.
JSValue ParseJson(std::string_view text);

// The members of the object that `text` begins with, in order, up to the
// first one that cannot be read: what can still be learnt from a message that
// ParseJson refuses (empty when `text` does not begin with an object).
JSValue::ObjectType ParseLeadingMembers(std::string_view text);

}  // namespace Microsoft::ReactNative
