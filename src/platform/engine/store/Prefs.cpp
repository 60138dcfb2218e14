/*
 * Passes each call to the store of the engine that is current at that moment. It keeps no state
 * and no reference to a store, so the same key can answer differently once another engine is
 * current, and a current engine is needed for every call.
 */
#include "platform/engine/store/Prefs.h"

#include "platform/engine/core/Engine.h"

namespace engine {

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t d) {
  return Engine::Current().store().GetInt(key, d);
}
std::string Prefs::GetString(std::string_view key, std::string_view d) {
  return Engine::Current().store().GetString(key, d);
}
std::optional<KeyValueStore::Value> Prefs::Get(std::string_view key) {
  return Engine::Current().store().Get(key);
}
void Prefs::SetInt(std::string_view key, std::int32_t v) {
  Engine::Current().store().SetInt(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
  Engine::Current().store().SetString(key, v);
}
bool Prefs::HasKey(std::string_view key) {
  return Engine::Current().store().HasKey(key);
}
bool Prefs::HoldsUnreadable(std::string_view key) {
  return Engine::Current().store().HoldsUnreadable(key);
}
bool Prefs::Batch(const std::function<void()>& writes) {
  // Writes made through Prefs inside `writes` look the store up again, so they join this batch as
  // long as the same engine stays current.
  return Engine::Current().store().Batch(writes);
}

}  // namespace engine
