#pragma once
// The game started at the menu on a store that records its batches, holding `seed`: where the
// tests of the career, the shop and the time trial's records begin. What the start wrote is
// forgotten, so a test sees only the batches of what it does.

#include <memory>

#include "content/Content.h"
#include "support/BatchWatchingStore.h"
#include "support/HeadlessWorld.h"
#include "support/StoreSeed.h"

namespace testing_support {

struct GameOnWatchedStore {
  explicit GameOnWatchedStore(const Seed& seed = {}) {
    auto owned = std::make_unique<BatchWatchingStore>();
    store = owned.get();
    w.engine.SetStore(std::move(owned));
    SeedStore(*store, seed);
    content::RegisterAll(w.engine);
    w.engine.LoadScene(content::kMenuScene);
    w.Frames(1);
    store->Forget();
  }
  HeadlessWorld w;
  BatchWatchingStore* store = nullptr;
};

}  // namespace testing_support
