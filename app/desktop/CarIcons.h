#pragma once
// Car pictures for the UI, drawn at start-up from the car models ("DragCars/<id>" templates):
// each model's shapes seen from the front quarter on a clear background, twice as wide as tall like
// the UI's places for them, kept in the sprite cache under the icon paths of every icon size
// ("UISprites/CarIcons/H200/H200_<id>"); the Monster trucks ("MonsterDragCars/<id>") likewise under
// "UISprites/CarIcons/MonsterCarIcons/" at the Monster panels' sizes.
#include <string>

namespace desktop {

class SceneRenderer;
class SpriteCache;

// The number of models drawn; 0 when the assets hold no car model yet.
int RenderCarIcons(SceneRenderer& renderer, SpriteCache& sprites, int pixels = 256);  // pixels tall

// The icon path of a model at one icon size ("H200"), in a subfolder ("MonsterCarIcons") or none.
std::string CarIconPath(const std::string& size, const std::string& modelName,
                        const std::string& subfolder = "");

}  // namespace desktop
