/*
 * Normalises what an image stores: backslashes in sprite paths become forward slashes, fill
 * amounts are clamped.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::SetSprite(const std::string& path) {
    sprite_ = path;
    std::replace(sprite_.begin(), sprite_.end(), '\\', '/');
}

void Image::SetFillAmount(float v) {
    // NaN leaves the previous amount in place.
    if (std::isnan(v)) return;
    fillAmount_ = Mathf::Clamp01(v);
}

}  // namespace eng
