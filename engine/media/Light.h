#pragma once
// A scene light for the front end: kind, colour, intensity, reach. The scene's main light is the
// one set as main, or else the first active directional light.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Spot, Directional, Point };

class Light : public Behaviour {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // degrees, spot lights

    // The main light, or null when the scene has none.
    static Light* main();
    static void SetMain(Light* light);
};

}  // namespace eng
