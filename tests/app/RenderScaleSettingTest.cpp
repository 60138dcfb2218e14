// settings.toml's render_scale: one of the renderer's scales or "auto"; anything else names the
// file, line and key.

#include <gtest/gtest.h>

#include "app/Settings.h"

namespace {

TEST(RenderScaleSetting, TakesAScaleOrAuto) {
  struct Case {
    const char* text;
    float scale;
    bool automatic;
  };
  // An empty file gives full scale with the automatic mode off. With "auto" the scale still reads
  // 1, so code that uses the settings has to look at renderScaleAuto as well to tell the two
  // apart.
  const Case cases[] = {
      {"", 1.f, false},
      {"render_scale = 1\n", 1.f, false},
      {"render_scale = 0.85\n", 0.85f, false},
      {"render_scale = 0.7\n", 0.7f, false},
      {"render_scale = 0.5\n", 0.5f, false},
      {"render_scale = \"auto\"\n", 1.f, true},
  };
  for (const Case& c : cases) {
    auto parsed = app::ParseSettings(c.text, "settings.toml");
    ASSERT_TRUE(std::holds_alternative<app::Settings>(parsed)) << c.text << std::get<std::string>(parsed);
    // Compared with a small tolerance, since decimals such as 0.85 and 0.7 have no exact binary
    // form.
    EXPECT_FLOAT_EQ(std::get<app::Settings>(parsed).renderScale, c.scale) << c.text;
    EXPECT_EQ(std::get<app::Settings>(parsed).renderScaleAuto, c.automatic) << c.text;
  }
}

TEST(RenderScaleSetting, OtherValuesAreErrorsWithTheirLine) {
  // The scale must be one of the listed values, not merely lie between them, so 0.6 fails as 2
  // does. TOML accepts nan as a number, but it equals no scale. The last value has the wrong type,
  // and "half" is a string other than "auto".
  for (const char* text : {"render_scale = 0.6\n", "render_scale = 2\n", "\nrender_scale = \"half\"\n",
                           "render_scale = nan\n", "render_scale = true\n"}) {
    auto parsed = app::ParseSettings(text, "settings.toml");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find("settings.toml:"), std::string::npos) << error;
    EXPECT_NE(error.find("render_scale must be 1, 0.85, 0.7, 0.5 or \"auto\""), std::string::npos) << error;
  }
}

}  // namespace
