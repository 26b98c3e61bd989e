/*
 * Starts two endless tweens in Awake, a bob to local height 0.8 and back and a full turn every
 * five seconds; without a visual neither starts.
 */
#include "shop/CoinCollectibleController.h"

#include "platform/tween/Tweens.h"

void CoinCollectibleController::Awake() {
    platform::SceneObject* visual = content.Get();
    if (!visual)
        return;
    platform::Transform& placement = visual->GetTransform();
    platform::DOLocalMoveY(placement, 0.8f, 1.0f)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetEase(platform::Ease::InOutQuad);
    platform::DOLocalRotate(placement, {0.0f, 360.0f, 0.0f}, 5.0f, platform::RotateMode::LocalAxisAdd)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetEase(platform::Ease::Linear);
}
