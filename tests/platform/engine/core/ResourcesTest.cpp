/*
 * Checks that a registry builds an asset on its first load, shares that object with later loads,
 * and gives none for an unknown path or another type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/core/Resources.h"

namespace {

TEST(Resources, AssetsAreMadeOnceAndFoundOnlyByTheirType) {
  engine::ResourceRegistry registry;
  int made = 0;
  registry.RegisterAsset<std::string>("Texts/hello", [&made] {
    ++made;
    return std::make_shared<std::string>("hello");
  });
  EXPECT_EQ(made, 0) << "made on first use";
  auto first = registry.LoadAsset<std::string>("Texts/hello");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "hello");
  EXPECT_EQ(registry.LoadAsset<std::string>("Texts/hello"), first);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(registry.LoadAsset<int>("Texts/hello"));
  EXPECT_FALSE(registry.LoadAsset<std::string>("Texts/missing"));
  // The path already has a built object, and the new factory must displace it too. The old string
  // lives on through first.
  registry.RegisterAsset<std::string>("Texts/hello", [] { return std::make_shared<std::string>("again"); });
  EXPECT_EQ(*registry.LoadAsset<std::string>("Texts/hello"), "again") << "registering again replaces it";
  EXPECT_TRUE(registry.Has("Texts/hello"));
}

}  // namespace
