// Car selection and the garage: paging, owned cars becoming current, buying, the rating bars,
// and the display models parked away but for the one on show.

#include <unistd.h>
#include <filesystem>

#include "data/GAME.h"
#include "data/GameData.h"
#include "menu/GI_Garage.h"
#include "menu/MenuWorld.h"
#include "menu/UI_BottomBar.h"
#include "menu/UI_CarSelection.h"
#include "platform/backends/sqlite/SqliteStore.h"
#include "platform/engine/store/Prefs.h"
#include "platform/vehicle/ChassisMotion.h"
#include "services/Toast.h"
#include "support/TestFolder.h"

namespace {

using engine::Prefs;
using engine::SceneObject;
using engine::Vector3;
using game::GI_Garage;
using menu_testing::MenuWorld;
using menu_testing::Seed;

// The menu opened on car selection.
struct CarsWorld : MenuWorld {
  // Every test built on this starts with car selection already open, after the two start-up frames
  // of MenuWorld and the one frame that Press runs. A given store is installed before the seed is
  // written and the scene loads; with null the world keeps the store it has.
  explicit CarsWorld(const Seed& seed = {}, std::unique_ptr<engine::KeyValueStore> store = nullptr)
      : MenuWorld(seed, std::move(store)) {
    Press("PANEL_BOTTOM/ButtonRace");
  }
  void Next() { Press("PANEL_CARSELECTION/ButtonNext"); }
  void Previous() { Press("PANEL_CARSELECTION/ButtonPrevious"); }
  std::string Name() { return TextAt("PANEL_CARSELECTION/TextNameOfCar"); }
  // Reads the state in the hierarchy, so this is also false while the panel itself is closed.
  // Check it only with car selection open.
  bool Locked() { return Active("PANEL_CARSELECTION/ImageLocked"); }
  // The name must be that of a rating under StatsCard which has a Fill image. The result is the
  // filled share, from 0 to 1.
  float Bar(const char* name) {
    return Component<engine::ui::Image>(std::string("PANEL_CARSELECTION/StatsCard/") + name + "/Fill")
        ->fillAmount;
  }
  // MenuWorld::At resolves paths under Canvas only, so the garage is looked up by its own name.
  GI_Garage& garage() { return *SceneObject::Find("Garage")->GetComponent<GI_Garage>(); }
};

TEST(CarSelection, PagingWrapsRoundBothWays) {
  CarsWorld m;
  EXPECT_EQ(m.Name(), "HYDRA");
  m.Previous();
  EXPECT_EQ(m.Name(), "SUPREMACY");
  // Car ids run from 0 to 9 here, so one step back from car 0 lands on the last index, 9, and the
  // next step forward returns to 0.
  EXPECT_EQ(m.Component<game::UI_CarSelection>("PANEL_CARSELECTION")->currentCar, 9);
  m.Next();
  EXPECT_EQ(m.Name(), "HYDRA");
}

TEST(CarSelection, AnOwnedCarBecomesCurrentWhenShownAndALockedOneLeavesItCurrent) {
  // The owned cars are stored as ids, each followed by a comma: this profile owns cars 0 and 1,
  // and car 2 is the first locked one.
  CarsWorld m({{"QP_CarsOwned", std::string("0,1,")}});
  m.Next();
  EXPECT_EQ(m.Name(), "ONYX");
  EXPECT_FALSE(m.Locked());
  EXPECT_EQ(m.user().currentCarId, 1);
  EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 1);
  m.Next();
  EXPECT_EQ(m.Name(), "DOMINION");
  EXPECT_TRUE(m.Locked());
  EXPECT_TRUE(m.Active("PANEL_BOTTOM/ButtonBuyCar"));
  // From here the car on show (2) and the current car (1) differ. Both the profile in memory and
  // the stored key must stay on the owned one.
  EXPECT_EQ(m.user().currentCarId, 1);
  EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 1);
}

// Showing an owned car saves it, current already or not: a hand-edited profile whose current car
// is on show is written back as the profile holds it.
TEST(CarSelection, ShowingTheCurrentOwnedCarSavesItAsTheProfileHoldsIt) {
  // The entry "x" is no car id and is dropped on reading, while 3 and 0 keep their order. Opening
  // the panel on car 3 then writes the list back as "3,0,".
  CarsWorld m({{"QP_CarsOwned", std::string("3,0,x,")}, {"QP_Car", 3}});
  EXPECT_EQ(m.Name(), "PRODIGY");
  EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 3);
  EXPECT_EQ(Prefs::GetString("QP_CarsOwned", ""), "3,0,") << "saved when shown";
}

TEST(CarSelection, TooFewCoinsForALockedCarLogsAndChangesNothing) {
  // With no seed the profile starts with 2,500 coins and car 0 alone, which is half the price of
  // car 1.
  CarsWorld m;
  m.Next();
  EXPECT_TRUE(m.Locked());
  EXPECT_EQ(m.TextAt("PANEL_BOTTOM/ButtonBuyCar/TextCarPrice"), "5,000");
  m.Press("PANEL_BOTTOM/ButtonBuyCar");
  EXPECT_TRUE(m.w.log.Has("Not enough cash to unlock this car"));
  EXPECT_EQ(game::Toast::Showing(), "Not enough coins \u2014 win races or watch a video");
  EXPECT_FALSE(m.Active("PANEL_CONFIRM/Dialog"));  // nothing to ask
  EXPECT_EQ(m.user().coins, 2500);
  EXPECT_EQ(m.user().carsOwned.size(), 1u);
  EXPECT_EQ(m.user().currentCarId, 0);
  EXPECT_TRUE(m.Locked());
  EXPECT_TRUE(m.Active("PANEL_BOTTOM/ButtonBuyCar"));
  // No seed wrote this key, so its absence shows that the refused purchase did not save the coins
  // either.
  EXPECT_FALSE(Prefs::HasKey("QP_Coins"));
}

// The "not enough coins" toast answers car selection: it stays while the player looks at other
// cars and ends when they leave for level selection, where it would cover "OPPONENTS". A notice
// about the whole game keeps its time.
TEST(CarSelection, TheToastEndsWhenThePanelIsLeft) {
  CarsWorld m;
  m.Next();
  m.Press("PANEL_BOTTOM/ButtonBuyCar");
  m.Press("PANEL_CARSELECTION/ButtonPrevious");
  EXPECT_EQ(game::Toast::Showing(), "Not enough coins \u2014 win races or watch a video");
  m.Press("PANEL_BOTTOM/ButtonRace");
  EXPECT_TRUE(m.Active("PANEL_LEVELSELECTION"));
  EXPECT_EQ(game::Toast::Showing(), "");

  // ItsTime ties the notice to its four seconds instead of to the panel, so the change of panel
  // below must leave it showing.
  game::Toast::Show(game::GAME::kNotSavedNotice, 4.f, game::Toast::Lasts::ItsTime);
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_TRUE(m.Active("PANEL_CARSELECTION"));
  EXPECT_EQ(game::Toast::Showing(), game::GAME::kNotSavedNotice);
}

TEST(CarSelection, CancelOrEscapeOnTheQuestionBuysNothingAndStaysOnTheCar) {
  // 9,000 coins cover the price of 5,000, so the buy button opens the question instead of the
  // toast.
  CarsWorld m({{"QP_Coins", 9000}});
  m.Next();
  m.Press("PANEL_BOTTOM/ButtonBuyCar");
  m.Press("PANEL_CONFIRM/Dialog/ButtonCancel");
  EXPECT_FALSE(m.Active("PANEL_CONFIRM/Dialog"));
  m.Press("PANEL_BOTTOM/ButtonBuyCar");
  // Escape is also the navigator's back key. If the release reached both the question and the
  // navigator, car selection would close as well.
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(2);
  EXPECT_FALSE(m.Active("PANEL_CONFIRM/Dialog"));
  EXPECT_TRUE(m.Active("PANEL_CARSELECTION"));  // the key closed the question, not the panel
  EXPECT_EQ(m.user().coins, 9000);
  EXPECT_TRUE(m.Locked());
  EXPECT_EQ(m.user().carsOwned.size(), 1u);
}

TEST(CarSelection, BuyingWithExactlyThePriceSavesTheCarAndZeroCoinsForTheNextRun) {
  // Declared outside both blocks so that the folder outlives the two worlds. The first world is
  // destroyed at the end of its block, before the second opens the same file.
  testing_support::TestFolder folder("nc-menu-buy");
  const std::filesystem::path& dir = folder.path();
  {
    CarsWorld m({{"QP_Coins", 5000}}, engine::SqliteStore::Open(dir / "prefs.sqlite3"));
    m.Next();
    m.Press("PANEL_BOTTOM/ButtonBuyCar");
    EXPECT_EQ(m.TextAt("PANEL_CONFIRM/Dialog/TextQuestion"), "Buy ONYX for 5,000?");
    EXPECT_EQ(m.user().coins, 5000);  // asked, not bought
    m.ConfirmBuy();
    EXPECT_FALSE(m.Active("PANEL_CONFIRM/Dialog"));
    EXPECT_TRUE(m.w.log.Has("Unlocking Car Onyx"));
    // 5,000 - 5,000 = 0: a balance equal to the price is enough, and nothing is left over.
    EXPECT_EQ(m.user().coins, 0);
    EXPECT_EQ(Prefs::GetInt("QP_Coins", -1), 0);
    EXPECT_EQ(Prefs::GetString("QP_CarsOwned"), "0,1,");
    EXPECT_EQ(Prefs::GetInt("QP_Car", -1), 1);
    EXPECT_EQ(m.TextAt("PANEL_TOP/TextCoins"), "0");
    EXPECT_FALSE(m.Locked());
    EXPECT_FALSE(m.Active("PANEL_BOTTOM/ButtonBuyCar"));
  }
  {
    // The seed is empty, so the values below come from the file. A plain MenuWorld opens no panel,
    // which means that the current car is the one loaded, not one set by showing it.
    MenuWorld again({}, engine::SqliteStore::Open(dir / "prefs.sqlite3"));
    ASSERT_EQ(again.user().carsOwned.size(), 2u);
    EXPECT_EQ(again.user().carsOwned[1]->id, 1);
    EXPECT_EQ(again.user().coins, 0);
    EXPECT_EQ(again.user().currentCarId, 1);
    // Display models are named after car ids, so "1" is the bought car, put on show as the garage
    // starts.
    EXPECT_EQ(SceneObject::Find("Garage")->GetComponent<GI_Garage>()->currentCarObject->name(), "1");
  }
}

TEST(CarSelection, RatingBarsFillByRatingOverTwenty) {
  CarsWorld m;
  EXPECT_FLOAT_EQ(m.Bar("ImageNitro"), 0.f);
  // A fill of 0.3 stands for a rating of 6, as 6 / 20 = 0.3. The last car's 0.9 and 0.7 below
  // stand for 18 and 14.
  EXPECT_FLOAT_EQ(m.Bar("ImageTopSpeed"), 0.3f);
  m.Previous();
  EXPECT_FLOAT_EQ(m.Bar("ImageTopSpeed"), 0.9f);
  EXPECT_FLOAT_EQ(m.Bar("ImageNitro"), 0.9f);
  EXPECT_FLOAT_EQ(m.Bar("ImageBrakes"), 0.9f);
  EXPECT_FLOAT_EQ(m.Bar("ImageHandling"), 0.7f);
}

TEST(CarSelection, EveryDisplayModelIsParkedButTheOneOnShow) {
  CarsWorld m;
  // Parked models stay active and are told apart from the shown one by position alone, so the
  // check compares each model's place with the spot its name calls for.
  auto check = [&m](const std::string& shown) {
    SceneObject* holder = m.garage().carsParent.get();
    int models = 0;
    for (engine::Transform* t : holder->transform().children()) {
      SceneObject& model = t->sceneObject();
      // An object marked for destruction can still be among the children, and would spoil the
      // count below.
      if (model.isMarkedForDestroy()) continue;
      ++models;
      EXPECT_TRUE(model.activeSelf()) << model.name();
      EXPECT_EQ(model.GetComponent<vehicle::ChassisMotion>(), nullptr) << model.name();
      Vector3 expected = model.name() == shown ? GI_Garage::kDisplaySpot : GI_Garage::kParkingSpot;
      EXPECT_EQ(t->localPosition(), expected) << model.name();
    }
    EXPECT_EQ(models, static_cast<int>(game::GameData::instance->cars.size()));
  };
  check("0");
  // Paging only moves the models the garage made when it started.
  std::vector<engine::Transform*> before = m.garage().carsParent->transform().children();
  // Twelve steps through ten cars go round once and two further: 12 - 10 = 2, hence model "2".
  for (int i = 0; i < 12; ++i) m.Next();
  check("2");
  // Compares the pointers and their order, so a model that was destroyed and built again would
  // fail here even under the same name.
  EXPECT_EQ(m.garage().carsParent->transform().children(), before);
  EXPECT_EQ(m.garage().myCar->id, 2);
}

TEST(CarSelection, TheCamerasFollowThePanelsAndTheIntroCameraGoesAfterASecond) {
  CarsWorld m;
  GI_Garage& g = m.garage();
  EXPECT_TRUE(g.cameraStill3D->activeSelf());
  EXPECT_FALSE(g.cameraMoving3D->activeSelf());
  EXPECT_TRUE(g.unusedCamera->activeSelf());
  // Runs just past the one second after which the intro camera is switched off.
  m.w.RunFor(1.1f);
  EXPECT_FALSE(g.unusedCamera->activeSelf());
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_FALSE(g.cameraStill3D->activeSelf());
  EXPECT_TRUE(g.cameraMoving3D->activeSelf());
}

// The advertising manager answers the request in its next frame: look before one runs.
TEST(CarSelection, ShowingThePanelAsksForAnInterstitial) {
  // CarsWorld would open the panel and run a frame in its constructor, so the request would
  // already be made before the first check.
  MenuWorld m;
  using game::AdManager;
  ASSERT_FALSE(AdManager::Requested(AdManager::Ask::Interstitial));
  // Calls the handler directly because Press runs a frame afterwards, in which the request would
  // be answered and cleared.
  m.Component<game::UI_BottomBar>("PANEL_BOTTOM")->Button_Race_Clicked();
  EXPECT_TRUE(AdManager::Requested(AdManager::Ask::Interstitial));
}

TEST(CarSelection, BackOnALockedCarKeepsItOnShowAndPagingGoesOnFromTheCurrentCar) {
  CarsWorld m({{"QP_CarsOwned", std::string("0,1,")}});
  m.Next();
  m.Next();  // car 2, locked; car 1 stays current
  m.Press("PANEL_BOTTOM/ButtonRace");
  m.Press("PANEL_BOTTOM/ButtonBack");
  EXPECT_EQ(m.Name(), "DOMINION");
  EXPECT_EQ(m.garage().currentCarObject->name(), "2");
  // Paging counts from the current car, not from the one on show: 1 + 1 = 2 is DOMINION again,
  // where counting from the shown car 2 would give car 3, PRODIGY.
  m.Next();
  EXPECT_EQ(m.Name(), "DOMINION");  // from car 1, the current car
}

}  // namespace
