#pragma once
// What the menus say to a purchase: the refusal (a message over the panel and a sound) and the
// one question a purchase asks.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

inline constexpr const char* kNotEnoughCoins = "Not enough coins \u2014 win races or watch a video";

// The refusal message for two seconds and the refusal sound.
void RefusePurchase();
// "Buy ONYX for 5,000?"
std::string BuyQuestion(const std::string& what, std::int32_t price);
// Asks the menu's purchase question and runs `buy` on Buy; with no dialog in the scene, buys.
void AskToBuy(const std::string& what, std::int32_t price, std::function<void()> buy);

}  // namespace game
