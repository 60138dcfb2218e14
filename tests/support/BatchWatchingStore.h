#pragma once
// A memory store that records, for every write, whether it happened inside a batch (one
// transaction on disk): a change of several keys must never be saved half. With `refuseBatches`
// set it behaves as a store whose disk refuses every batch: the writes are undone and the batch
// answers false, as the SQLite store does.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/store/MemoryStore.h"

namespace testing_support {

class BatchWatchingStore : public engine::MemoryStore {
 public:
  void SetInt(std::string_view key, std::int32_t value) override {
    Note(key);
    MemoryStore::SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Note(key);
    MemoryStore::SetString(key, value);
  }
  bool Batch(const std::function<void()>& writes) override {
    if (depth_ > 0) {
      writes();
      return true;
    }
    std::vector<Entry> before = Entries();
    ++batches;
    ++depth_;
    writes();
    --depth_;
    if (!refuseBatches) return true;
    ++refused;
    for (const Entry& e : Entries()) DeleteKey(e.key);
    for (const Entry& e : before) std::visit([&](const auto& v) { Restore(e.key, v); }, e.value);
    return false;
  }
  void Forget() { inBatch.clear(), alone.clear(), batches = 0; }

  std::vector<std::string> inBatch, alone;
  bool refuseBatches = false;
  int refused = 0;
  int batches = 0;  // outermost batches begun

 private:
  void Restore(const std::string& key, std::int32_t v) { MemoryStore::SetInt(key, v); }
  void Restore(const std::string& key, const std::string& v) { MemoryStore::SetString(key, v); }
  void Note(std::string_view key) { (depth_ > 0 ? inBatch : alone).emplace_back(key); }
  int depth_ = 0;
};

}  // namespace testing_support
