/*
 * Gives the menus one shared way to refuse a purchase or to confirm it before the caller's own
 * buying code runs.
 */
#include "menu/PurchaseAnswers.h"

#include "menu/MenuFormat.h"
#include "menu/UI_ConfirmDialog.h"
#include "services/SFXManager.h"
#include "services/Toast.h"

namespace game {

void RefusePurchase() {
  Toast::Show(kNotEnoughCoins, 2.f);
  if (SFXManager::instance) SFXManager::instance->PlaySound("refuse");
}

std::string BuyQuestion(const std::string& what, std::int32_t price) {
  return "Buy " + what + " for " + FormatN0(price) + "?";
}

void AskToBuy(const std::string& what, std::int32_t price, std::function<void()> buy) {
  // With a dialog, `buy` is handed over to it; without one, `buy` has already run when this
  // returns.
  if (UI_ConfirmDialog* dialog = UI_ConfirmDialog::instance.get())
    dialog->Ask(BuyQuestion(what, price), std::move(buy));
  else
    buy();
}

}  // namespace game
