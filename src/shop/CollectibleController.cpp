/*
 * Keeps a registry of enabled collectibles and carries each one from pickup to payout. A touch by
 * the player or CollectAll leads to Collect, which starts two independent tweens: the item's
 * flight to the target and, if a screen template is set, an icon's flight to the money counter.
 * The amount is credited when the item's flight completes, not when the icon lands. The collected
 * flag is set as the flight starts and keeps a second call from starting another. Tween callbacks
 * hold Refs and check them, because items, icons and targets can go away in mid-flight.
 */
#include "shop/CollectibleController.h"

#include <algorithm>

#include "foundation/MainOverlay.h"
#include "foundation/Seam.h"
#include "idle/CurrencyController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"

using platform::Ref;
using platform::Transform;

namespace {

// Main thread only. Entries leave when their collectible is disabled, which every destruction does
// first, so a new engine run never finds an old entry.
std::vector<Ref<CollectibleController>> collectibles;

// Takes the collider as a Ref by value, since it may be destroyed during the wait; the Ref is
// looked up again before the volume is switched on.
platform::Routine EnableAfterRealSeconds(Ref<platform::Collider> collider, float seconds) {
    co_await platform::WaitForSecondsRealtime(seconds);
    if (platform::Collider* volume = collider.Get())
        volume->SetEnabled(true);
}

}  // namespace

const std::vector<Ref<CollectibleController>>& CollectibleController::Registered() {
    return collectibles;
}

// Switches the pickup volume off until the routine restores it after one real second. Only touch
// is held back this way: Collect and CollectAll don't look at the collider and work during that
// second too.
void CollectibleController::Awake() {
    if (!collectCollider)
        collectCollider = GetComponent<platform::Collider>();
    if (platform::Collider* volume = collectCollider.Get()) {
        volume->SetEnabled(false);
        StartRoutine(EnableAfterRealSeconds(collectCollider, 1.0f));
    }
}

// Keeps one entry per item, so enabling an item that is already listed adds nothing and leaves its
// place in the order unchanged.
void CollectibleController::OnEnable() {
    const bool known = std::any_of(collectibles.begin(), collectibles.end(),
                                   [this](const Ref<CollectibleController>& entry) { return entry == this; });
    if (!known)
        collectibles.emplace_back(this);
}

// Also sweeps out entries whose object is gone. An item that is no longer listed, as after
// CollectAll, is simply not found.
void CollectibleController::OnDisable() {
    std::erase_if(collectibles,
                  [this](const Ref<CollectibleController>& entry) { return !entry || entry == this; });
}

void CollectibleController::OnTriggerEnter(platform::Collider& other) {
    if (other.GetSceneObject().GetComponent<PlayerController>())
        Collect(other.GetTransform());
}

// Credits through the flight's completion, so the item must live until then. An already collected
// item gets an empty handle here, which is not active, and so no second callback that would credit
// it again.
void CollectibleController::Collect(Transform& target) {
    platform::Tween flight = CollectAnimation(target);
    if (flight.IsActive()) {
        Ref<CollectibleController> self(this);
        flight.OnComplete([self] {
            CollectibleController* item = self.Get();
            if (!item)
                return;
            item->amount.AddToCurrency();
            item->GetScene().Destroy(item->GetSceneObject());
            item->OnCollect.Invoke(item, CollectResourceEventArgs{});
        });
    }
    if (!collectible2D.IsEmpty())
        FlyIconToMoneyCounter(target);
}

// Sets the flag before the tween exists, so one item can never have two flights, even when this is
// called directly instead of through Collect. Called directly it only moves the item: crediting
// and destruction are attached by Collect.
platform::Tween CollectibleController::CollectAnimation(Transform& target) {
    if (collected)
        return {};
    collected = true;
    Ref<platform::SceneObject> goal(target.Owner());
    Transform& placement = GetTransform();
    // Each update closes the remaining gap by the eased fraction, so the item homes in on a moving
    // target and sits exactly on it at the end.
    platform::Tween flight = platform::DOValue(0.0f, 1.0f, 0.3f, [&placement, goal](float t) {
        // The fraction applies to the gap left now, not to the original distance: at t = 0.25 an
        // item 4 units away moves 1 unit, leaving 3. At t = 1 the whole gap closes. If the target
        // is gone, the item stays where it is while the tween runs on.
        if (platform::SceneObject* to = goal.Get()) {
            const glm::vec3 from = placement.Position();
            placement.SetPosition(from + glm::clamp(t, 0.0f, 1.0f) * (to->GetTransform().Position() - from));
        }
    });
    // The callback captures placement by reference, so the tween must not outlive this object; the
    // link ties the two together.
    flight.SetEase(platform::Ease::InQuad).SetLink(GetSceneObject());
    return flight;
}

void CollectibleController::CollectAll(Transform& target) {
    // Collecting may destroy items and so change the registry; walk a copy.
    const std::vector<Ref<CollectibleController>> snapshot = collectibles;
    for (const Ref<CollectibleController>& entry : snapshot) {
        if (CollectibleController* item = entry.Get())
            item->Collect(target);
    }
    // Items still in flight leave the registry here too, before they are disabled.
    collectibles.clear();
}

// Purely visual: it returns early when the overlay's canvas, the counter icon or the main camera
// is absent, and the credit doesn't depend on it.
void CollectibleController::FlyIconToMoneyCounter(Transform& target) {
    const MainOverlay* ui = Seam<MainOverlay>::Get();
    platform::Transform* canvas = ui ? ui->MainCanvas() : nullptr;
    const platform::Image* counterImage = ui ? ui->MoneyIcon() : nullptr;
    const auto* moneyIcon = counterImage ? counterImage->GetComponent<platform::RectTransform>() : nullptr;
    const platform::Camera* camera = platform::Camera::Main();
    if (!canvas || !moneyIcon || !camera)
        return;

    platform::SceneObject& icon = GetScene().Instantiate(collectible2D, canvas);
    auto* rect = icon.GetComponent<platform::RectTransform>();
    if (!rect) {
        GetScene().Destroy(icon);
        return;
    }
    // The copy shows its currency's own icon, the one on the counter it flies to.
    if (platform::Image* image = icon.GetComponent<platform::Image>()) {
        const IdleFramework::CurrencyController* currency = amount.Currency();
        if (auto picture = currency ? ui->IconPicture(currency->Icon()) : nullptr) {
            image->SetTexture(std::move(picture));
            image->SetColor(glm::vec4(1.0f));
        }
    }
    // The start is fixed in screen space once, so the icon no longer depends on the item, which is
    // destroyed after 0.3 seconds while the icon may still be flying.
    const glm::vec2 start(camera->WorldToScreenPoint(GetTransform().Position()));
    Ref<platform::RectTransform> flying(rect);
    Ref<const platform::RectTransform> counter(moneyIcon);
    Ref<platform::SceneObject> player(target.Owner());
    auto place = [flying, counter, start](float t) {
        platform::RectTransform* self = flying.Get();
        const platform::RectTransform* goal = counter.Get();
        if (!self || !goal)
            return;
        // Reads the counter's position on every update, so the icon still lands on it if the
        // layout moves. From x = 100 to x = 500, t = 0.25 gives 200. The result is then converted
        // to the parent's local space, which the anchored position is set in.
        const glm::vec2 screen = glm::mix(start, goal->ScreenPosition(), t);
        glm::vec2 local;
        if (const auto* parent =
                self->GetTransform().Parent()
                    ? self->GetTransform().Parent()->Owner().GetComponent<platform::RectTransform>()
                    : nullptr;
            parent && parent->ScreenPointToLocal(screen, local))
            self->SetAnchoredPosition(local);
    };
    // Puts the icon at its start right away instead of leaving it at the template's position until
    // the tween's first update.
    place(0.0f);
    platform::DOValue(0.0f, 1.0f, timeToCollect, place).SetLink(icon).OnComplete([player, flying] {
        if (platform::SceneObject* body = player.Get()) {
            if (PlayerController* controller = body->GetComponent<PlayerController>())
                controller->onCollectCurrency.Invoke();
        }
        if (platform::RectTransform* self = flying.Get())
            self->GetScene().Destroy(self->GetSceneObject());
    });
}
