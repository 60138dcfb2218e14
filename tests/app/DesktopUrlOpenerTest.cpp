// The desktop URL opener: the address goes to xdg-open as one argument, and only web addresses
// are handed over, so none is read as an option, a local file or a second argument.

#include <gtest/gtest.h>

#include "platform/social/DesktopUrlOpener.h"

namespace {

TEST(DesktopUrlOpener, TheAddressIsXdgOpensOnlyArgument) {
  std::string url = "https://store.example.com/apps/nitro-circuit?id=1&ref=menu;$(reboot)";
  EXPECT_EQ(social::OpenerCommand(url), (std::vector<std::string>{"xdg-open", url}));
}

TEST(DesktopUrlOpener, OnlyWebAddressesWithoutSpacesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://store.example.com/apps/nitro-circuit", true},
      {"http://example.com/a?b=c&d=e", true},
      {"--help", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"https://example.com/ --version", false},
      {"https://example.com/\nsecond", false},
  };
  for (auto [url, opened] : cases) EXPECT_EQ(social::CheckAddress(url).empty(), opened) << url;
}

}  // namespace
