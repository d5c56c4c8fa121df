#pragma once
// Pictures the front end draws over everything for the platform's stand-ins (a shown ad with its
// close button and countdown, the purchase dialog, the review prompt). The window holds one list;
// a drawer that reads a stand-in's state is added at start-up and runs after the UI every frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/Letterbox.h"

namespace desktop {

class SpriteBatch;
class TextCache;

class Overlays {
public:
    using Drawer = std::function<void(SpriteBatch& batch, TextCache& texts, const Viewport& viewport)>;

    void Add(const std::string& name, Drawer drawer) { drawers_.emplace_back(name, std::move(drawer)); }
    void Draw(SpriteBatch& batch, TextCache& texts, const Viewport& viewport) const {
        for (const auto& [name, drawer] : drawers_)
            drawer(batch, texts, viewport);
    }
    size_t size() const { return drawers_.size(); }

private:
    std::vector<std::pair<std::string, Drawer>> drawers_;
};

}  // namespace desktop
