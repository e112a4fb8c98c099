/*
 * Keeps the lines in one list for the whole process, behind one mutex; readers get a copy, so a
 * later Record or Reset does not change what they hold.
 */
#include "platform/standin/Trace.h"

#include <mutex>
#include <utility>

namespace StandIn {
namespace {

std::mutex mutex;
std::vector<std::string> lines;

}  // namespace

void Trace::Record(std::string line) {
  std::lock_guard lock(mutex);
  lines.push_back(std::move(line));
}

std::vector<std::string> Trace::Lines() {
  std::lock_guard lock(mutex);
  return lines;
}

std::string Quote(Windows::Foundation::String const& text) {
  return text.IsNull() ? std::string("null") : "\"" + text.ToUtf8() + "\"";
}

void Trace::Reset() {
  std::lock_guard lock(mutex);
  lines.clear();
}

}  // namespace StandIn
