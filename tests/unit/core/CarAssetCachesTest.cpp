// The load-once caches of car icons, car shadows, car models and pictures.
#include <string>

#include "core/CarsIconMgr.h"
#include "core/CarsPrefabMgr.h"
#include "core/SpritesMgr.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "tests/unit/core/CoreTestWorld.h"

namespace {

// Lets a test lay down its own asset files and then ask the caches for them. Since the caches
// remember results, the order of writing a file and first asking for it decides the outcome in
// these tests.
class CarAssetCachesTest : public CoreTestWorld {
protected:
    void SetUp() override {
        CoreTestWorld::SetUp();
        UseOwnFile("README", "a test's own assets");
    }
    // The content is just the text png and no image data, so these tests rely on a picture being
    // found by name, not on its being decoded.
    void Picture(const std::string& resource) { UseOwnFile(resource + ".png", "png"); }
    std::size_t Lines(eng::LogLevel level) const { return log_.Lines(level).size(); }
    static CarsIconMgr& Icons() { return CarsIconMgr::Instance(); }
};

TEST_F(CarAssetCachesTest, IconsComeFromTheirSizeFolderAndFourSizesExistFromTheStart) {
    Picture("UISprites/CarIcons/H200/H200_Morva");
    Picture("UISprites/CarIcons/MonsterCarIcons/H150/H150_M7");
    ASSERT_EQ(Icons().CarIconDics.size(), 4u);
    EXPECT_EQ(Icons().CarIconDics[0].Path, "H100");
    EXPECT_EQ(Icons().CarIconDics[3].Path, "H300");

    EXPECT_EQ(Icons().GetCarIcon("H200", "Morva"), "UISprites/CarIcons/H200/H200_Morva");
    // A known size without a matching file gives an empty string, not a path that leads nowhere.
    EXPECT_EQ(Icons().GetCarIcon("H300", "Morva"), "");
    EXPECT_EQ(Icons().GetCarIcon("H150", "M7", "MonsterCarIcons"),
              "UISprites/CarIcons/MonsterCarIcons/H150/H150_M7");
    EXPECT_EQ(Icons().GetCarIcon("H150", "M8", "MonsterCarIcons"), "");
    ASSERT_EQ(Icons().CarIconDics.size(), 5u);  // "H150" made once, then reused
    EXPECT_EQ(Icons().CarIconDics[4].Path, "H150");
    // The hit for M7 and the miss for M8 are both stored, which gives two entries for H150.
    EXPECT_EQ(Icons().CarIconDics[4].Dic.size(), 2u);
}

// Asks in both orders: first the normal icon exists and the monster one does not, then the
// reverse. A cache keyed by size and id alone would hand the first answer to the second question.
TEST_F(CarAssetCachesTest, ANormalAndAMonsterIconOfTheSameSizeAndIdAreDifferentPictures) {
    Picture("UISprites/CarIcons/H400/H400_7");
    EXPECT_EQ(Icons().GetCarIcon("H400", "7"), "UISprites/CarIcons/H400/H400_7");
    EXPECT_EQ(Icons().GetCarIcon("H400", "7", "MonsterCarIcons"), "");
    Picture("UISprites/CarIcons/MonsterCarIcons/H300/H300_7");
    EXPECT_EQ(Icons().GetCarIcon("H300", "7", "MonsterCarIcons"),
              "UISprites/CarIcons/MonsterCarIcons/H300/H300_7");
    EXPECT_EQ(Icons().GetCarIcon("H300", "7"), "");
}

TEST_F(CarAssetCachesTest, AnIconTheWindowDrewWithoutAFileIsFound) {
    eng::Resources::AddMadePicture("UISprites/CarIcons/H300/H300_Morva");
    EXPECT_EQ(Icons().GetCarIcon("H300", "Morva"), "UISprites/CarIcons/H300/H300_Morva");
    EXPECT_EQ(Icons().GetCarIcon("H100", "Morva"), "");  // only the sizes that were drawn
    UseOwnFile("README", "another assets folder");
    // Drops the icon cache. Without this the path found earlier would be returned from memory and
    // the change of folder would not be tested.
    eng::Singletons::ResetAll();
    EXPECT_EQ(Icons().GetCarIcon("H300", "Morva"), "");  // drawn for the folder it was drawn from
}

TEST_F(CarAssetCachesTest, AMissingPictureIsRememberedUntilTheGameRestarts) {
    EXPECT_EQ(Icons().GetCarIcon("H100", "Morva"), "");
    EXPECT_EQ(Icons().GetCarShadow(3), "");
    EXPECT_EQ(Icons().GetMonsterCarShadow(3), "");
    EXPECT_EQ(SpritesMgr::Instance().LoadSprite("UISprites/country/de"), "");
    // The files appear only after the first, failed lookups. The empty answers below therefore
    // come from the remembered misses and not from the state of the disk.
    Picture("UISprites/CarIcons/H100/H100_Morva");
    Picture("UISprites/CarIcons/CarShadow_CO/LV3");
    Picture("UISprites/CarIcons/MonsterCarIcons/CarShadow_CO/LV3");
    Picture("UISprites/country/de");
    EXPECT_EQ(Icons().GetCarIcon("H100", "Morva"), "");
    EXPECT_EQ(Icons().GetCarShadow(3), "");
    EXPECT_EQ(SpritesMgr::Instance().LoadSprite("UISprites/country/de"), "");

    eng::Singletons::ResetAll();  // the next launch looks again
    EXPECT_EQ(Icons().GetCarIcon("H100", "Morva"), "UISprites/CarIcons/H100/H100_Morva");
    EXPECT_EQ(Icons().GetCarShadow(3), "UISprites/CarIcons/CarShadow_CO/LV3");
    EXPECT_EQ(Icons().GetMonsterCarShadow(3), "UISprites/CarIcons/MonsterCarIcons/CarShadow_CO/LV3");
    // The shadow for level 4 never got a file, so the reset does not make lookups succeed by
    // itself.
    EXPECT_EQ(Icons().GetCarShadow(4), "");
    EXPECT_EQ(SpritesMgr::Instance().LoadSprite("UISprites/country/de"), "UISprites/country/de");
}

TEST_F(CarAssetCachesTest, ANameThatWouldLeaveItsFolderFindsNoPicture) {
    // A real file beside the size folders, so there is something to find if a name were allowed to
    // climb out.
    Picture("UISprites/CarIcons/H100_x");
    for (const char* id : {"../H100_x", "a/b", "a\\b", "", ".."}) {
        EXPECT_EQ(Icons().GetCarIcon("H100", id), "") << id;
        EXPECT_EQ(Icons().GetCarIcon("H100", id), "") << id;
    }
    EXPECT_EQ(Icons().GetCarIcon("H100", "x", "../.."), "");
    // Five ids asked twice and one folder name asked once are 11 calls but 6 names, so the
    // repeated calls must not warn again.
    EXPECT_EQ(Lines(eng::LogLevel::Warning), 6u);  // once per name
}

TEST_F(CarAssetCachesTest, EveryModelRequestMakesANewObjectFromTheTemplateReadOnce) {
    UseOwnFile("DragCars/1001.json", R"({"name": "Drag1001", "children": [{"name": "Body"}]})");
    UseOwnFile("PlayerCars/1001.json", R"({"name": "Play1001"})");
    eng::GameObject* park = eng::GameObject::Create("Park");

    eng::GameObject* first = CarsPrefabMgr::Instance().LoadDragCarById("1001", park->transform());
    // The same id and parent as before must give a second object, while the dictionary checked
    // below still holds the one template.
    eng::GameObject* second = CarsPrefabMgr::Instance().LoadDragCarById("1001", park->transform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Drag1001");
    EXPECT_EQ(first->transform()->parent(), park->transform());
    EXPECT_NE(first->transform()->Find("Body"), nullptr);
    EXPECT_EQ(CarsPrefabMgr::Instance().DragCarPrefabDic.size(), 1u);

    // The same id in the other folder is a different model, so drag and play cars must not share
    // an entry. A null parent is accepted.
    eng::GameObject* road = CarsPrefabMgr::Instance().LoadPlayCarById("1001", nullptr);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->name(), "Play1001");
}

TEST_F(CarAssetCachesTest, ACarWithoutAModelGivesNoObjectAndIsLookedForOnce) {
    EXPECT_EQ(CarsPrefabMgr::Instance().LoadPlayCarById("2002", nullptr), nullptr);
    // Written after the first miss, so the second request shows that the miss is remembered and
    // the new file is not read.
    UseOwnFile("PlayerCars/2002.json", R"({"name": "Late"})");
    EXPECT_EQ(CarsPrefabMgr::Instance().LoadPlayCarById("2002", nullptr), nullptr);
    EXPECT_EQ(CarsPrefabMgr::Instance().LoadDragCarById("../PlayerCars/2002", nullptr), nullptr);
    EXPECT_EQ(CarsPrefabMgr::Instance().LoadDragCarById("../PlayerCars/2002", nullptr), nullptr);
    // Four failed requests but two errors: one for the missing play car and one for the drag car
    // name that points into another folder.
    EXPECT_EQ(Lines(eng::LogLevel::Error), 2u);
    EXPECT_EQ(eng::GameObject::Find("Late"), nullptr);
}

}  // namespace
