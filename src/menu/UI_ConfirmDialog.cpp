#include "menu/UI_ConfirmDialog.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/Input.h"

namespace game {

void UI_ConfirmDialog::OnCreated() {
  instance = this;
}

bool UI_ConfirmDialog::isOpen() const {
  return dialog && dialog->activeSelf();
}

void UI_ConfirmDialog::Ask(const std::string& question, std::function<void()> onConfirm) {
  if (textQuestion) textQuestion->text = question;
  onConfirm_ = std::move(onConfirm);
  if (dialog) dialog->SetActive(true);
}

void UI_ConfirmDialog::Confirm() {
  // Closed before the purchase runs, so a purchase that asks again (or fails) finds it shut.
  std::function<void()> act = std::move(onConfirm_);
  onConfirm_ = nullptr;
  if (dialog) dialog->SetActive(false);
  if (act) act();
}

void UI_ConfirmDialog::Cancel() {
  onConfirm_ = nullptr;
  if (dialog) dialog->SetActive(false);
}

void UI_ConfirmDialog::OnFrame() {
  if (isOpen() && engine::Input::TakeKeyUp("Escape")) Cancel();
}

}  // namespace game
