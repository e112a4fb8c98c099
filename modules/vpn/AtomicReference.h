#pragma once
// A shared reference that is read and replaced as one whole, without a lock.
//
// Every value stored stays alive until the field itself goes, so a reader
// that loaded the old value while another thread stored a new one always
// holds a live object. That costs one small node per store, which suits a
// field replaced a handful of times in its owner's life (a lookup's match, a
// created profile). std::atomic<std::shared_ptr> is not used because
// libstdc++ 12 releases its internal lock bit with relaxed order in load(),
// which leaves the pointer read unordered before a following store on a
// weakly ordered processor.

#include <atomic>
#include <memory>
#include <utility>

namespace quorvel {

template <class T>
class AtomicReference {
 public:
  AtomicReference() = default;
  AtomicReference(AtomicReference const&) = delete;
  AtomicReference& operator=(AtomicReference const&) = delete;
  ~AtomicReference() {
    for (Node* node = head_.load(std::memory_order_acquire); node;) delete std::exchange(node, node->previous);
  }

  std::shared_ptr<T> load() const {
    Node const* node = head_.load(std::memory_order_acquire);
    return node ? node->value : nullptr;
  }

  void store(std::shared_ptr<T> value) {
    auto* node = new Node{std::move(value), head_.load(std::memory_order_relaxed)};
    while (!head_.compare_exchange_weak(node->previous, node, std::memory_order_acq_rel, std::memory_order_relaxed)) {
    }
  }

 private:
  struct Node {
    std::shared_ptr<T> value;
    Node* previous;
  };
  std::atomic<Node*> head_{nullptr};
};

}  // namespace quorvel
