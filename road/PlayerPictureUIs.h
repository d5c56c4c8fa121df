#pragma once
// The journey picture on the result panels: the parts already won uncovered, and on a won level
// the next part flying into place while the unlock rate counts up by 25 %.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PlayerPictureUIs : public eng::Behaviour {
public:
    static constexpr int PartCount = 4;

    eng::Ref<eng::Text> UnlockRateText;
    eng::Ref<eng::Image> PictureImg;
    std::vector<eng::Ref<eng::GameObject>> PictureMasks;
    std::vector<eng::Ref<eng::GameObject>> PictureParts;
    std::vector<eng::Ref<eng::Image>> PicturePartsPicImg;
    eng::Ref<eng::Transform> PictureAniSpTrf;
    // The part to reveal now; -1 for none.
    int NewUnlockedPart = -1;

    void OnEnable() override;
    // Plays the reveal of NewUnlockedPart, then calls completed (at once when there is none).
    void ShowNewPicture(std::function<void()> completed);

private:
    void Init(bool winForm);
};
