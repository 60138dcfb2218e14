// Only web addresses reach xdg-open.

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/UrlOpener.h"

// Checks which addresses the opener accepts, using a table of accepted and refused forms, then
// compares its verdict with the settings reader's on four addresses.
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
      {"HTTPS://example.com/x", true},
      {"Http://user@example.com:8080/", true},
      {"http:///etc/passwd", false},
      {"https://:443/", false},
      {"https://user@/x", false},
      {"https://?q", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::IsWebAddress(c.url), c.web) << c.url;
}

TEST(UrlOpener, TheSettingsReaderAndTheOpenerKeepOneRule) {
  for (const char* url :
       {"HTTPS://example.com/x", "http:///etc/passwd", "https://:1/", "https://example.org"}) {
    auto read = app::ParseSettings(std::string("store_page_url = \"") + url + "\"\n", "settings.toml");
    EXPECT_EQ(std::holds_alternative<app::Settings>(read), app::IsWebAddress(url)) << url;
  }
  // Only the scheme changes case: the capitals in "Example.com/A" have to survive.
  EXPECT_EQ(app::WithLowerCaseScheme("HTTPS://Example.com/A"), "https://Example.com/A");
}
