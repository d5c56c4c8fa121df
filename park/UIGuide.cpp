#include "park/UIGuide.h"

namespace {
const bool kPendingUIGuide =
    (UIManager::RegisterPendingPanelClass(
         "UIGuide", [] { return std::unique_ptr<UIBase>(std::make_unique<UIGuide>()); }),
     true);
}  // namespace
