#pragma once
// The catalog: 10 cars, 20 avatars and 50 levels, built in code when the component is created in
// the menu scene and kept for the whole run. The profile, the menus and the race all read it.

#include <deque>
#include <string>
#include <vector>

#include "data/Car.h"
#include "data/Level.h"
#include "data/UserAvatar.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class GameData : public engine::Component {
 public:
  // The single live catalog.
  static inline engine::Ref<GameData> instance;

  // Records live in deques so the references the profile and the garage keep stay valid.
  std::deque<Car> cars;
  std::deque<UserAvatar> avatars;
  std::deque<Level> levels;
  // The game's store page, for the more-games and rate links; a setting.
  std::string moreGamesLink;
  std::string rateLink;
  // The tracks' names by track number, set by the content that builds the tracks.
  std::vector<std::string> trackNames;
  // "Track 3" when the content named none.
  std::string TrackName(int trackNumber) const;

  // What this run builds its catalog with, kept in the run's state (Engine::RunState), so each
  // engine starts from the defaults.
  struct RunSettings {
    // How many car models the content builds ("Cars/0" up to this count less one), set when the
    // content registers them; -1 while unknown. A catalog car with no model is an error when
    // the catalog is built, not a car that silently never appears.
    int carModels = -1;
    // Where the store links point; the composition root sets it from settings.toml.
    std::string storeLink = "https://store.example.com/apps/nitro-circuit";
  };
  static RunSettings& runSettings();

  // Appends the default cars, avatars and levels, in table order, without clearing.
  void LoadGameData();
  // The first record with that id, or none.
  Car* GetCarById(int id);
  UserAvatar* GetAvatarById(int id);

 protected:
  void OnCreated() override;

 private:
  void AddDefaultCars();
  void AddDefaultAvatars();
  void AddDefaultLevels();
  void CheckCarModels() const;
};

}  // namespace game
