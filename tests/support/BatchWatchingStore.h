#pragma once
// A memory store that records, for every write, whether it happened inside a batch (one
// transaction on disk): a change of several keys must never be saved half.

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
    ++depth_;
    writes();
    --depth_;
    return true;
  }
  void Forget() { inBatch.clear(), alone.clear(); }

  std::vector<std::string> inBatch, alone;

 private:
  void Note(std::string_view key) { (depth_ > 0 ? inBatch : alone).emplace_back(key); }
  int depth_ = 0;
};

}  // namespace testing_support
