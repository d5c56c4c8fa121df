#pragma once
// Text placed in the 3D world (labels over cars and road signs): what it says, its colour, size
// and which point of the text sits at the object's position. The front end draws it.
#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::white();
    int fontSize = 0;            // 0: the font's own size
    float characterSize = 1.0f;  // world units per font unit
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

}  // namespace eng
