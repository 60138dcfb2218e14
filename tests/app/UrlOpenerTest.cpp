// Only web addresses reach xdg-open.

#include <gtest/gtest.h>

#include "app/UrlOpener.h"

TEST(UrlOpener, HandsOnWebAddressesOnly) {
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"https://store.example.com/apps/nitro-circuit", true},
      {"http://example.com", true},
      {"https://", false},
      {"--help", false},
      {"-x https://example.com", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::IsWebAddress(c.url), c.web) << c.url;
}
