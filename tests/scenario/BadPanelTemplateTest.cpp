// A panel whose template is garbage or cut short: one error names the file, the panel is not shown
// and the game goes on, as if the panel had been closed.
#include <gtest/gtest.h>

#include <string>

#include "core/UIManager.h"
#include "engine/data/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoadTest.h"

namespace {

class BadPanelTemplateTest : public RoadTest {};

std::string CutShort(const std::string& path) {
    const std::string text = *eng::Resources::LoadText(path);
    return text.substr(0, text.size() / 2);
}

}  // namespace

TEST_F(BadPanelTemplateTest, ABrokenPanelTemplateIsLoggedWithItsFileAndThePanelIsNotShown) {
    const std::string truncated = CutShort("UIPrefab/UILackCoins.json");
    for (const std::string& text : {std::string("not a template }{"), truncated, std::string()}) {
        SCOPED_TRACE(text.substr(0, 40));
        OverlayAssets({{"UIPrefab/UILackCoins.json", text}});
        OpenMainScene();
        LogCapture log;
        EXPECT_NO_THROW(UIManager::ShowUI(UITagType::UILackCoins));
        EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UILackCoins));
        EXPECT_EQ(UIManager::GetUI(UITagType::UILackCoins), nullptr) << "the caller gets no panel";
        bool named = false;
        for (const auto& line : log.Lines(eng::LogLevel::Error))
            named = named || line.text.find("UILackCoins.json") != std::string::npos;
        EXPECT_TRUE(named) << "an error names the template's file";
        Frames(70);  // the game goes on
        EXPECT_NE(UIManager::TopUI(), UITagType::UILackCoins);
        TearDown();
        SetUp();
    }
}
