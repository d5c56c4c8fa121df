/*
 * Tries the full drawable width first and falls back to full height, centring the result.
 */
#include "app/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Viewport Letterbox(int drawableWidth, int drawableHeight, float aspect) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || !(aspect > 0)) return {};
    int width = drawableWidth;
    int height = static_cast<int>(std::lround(static_cast<double>(width) / aspect));
    // At 1920 x 1080 full width needs 3413 rows, so height becomes 1080 and width 608, at x 656.
    if (height > drawableHeight) {
        height = drawableHeight;
        width =
            std::clamp(static_cast<int>(std::lround(static_cast<double>(height) * aspect)), 1, drawableWidth);
    }
    height = std::max(height, 1);
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

}  // namespace desktop
