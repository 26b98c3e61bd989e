#pragma once

#include <functional>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/events/Event.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Template;
}
namespace IdleFramework {
class CreatureData;
class CurrencyController;
class UpgradeController;
}  // namespace IdleFramework

class CreatureStateController;

// Knows which creatures are wild, which follow the player and which the player's sight may catch
// now, and performs the capture: count, layer, effect, rope and follow state. The number following
// of each species is kept as the amount of the currency whose id is the species' id; at start that
// many followers are recreated.
class CreatureManager : public Singleton<CreatureManager> {
public:
    static constexpr const char* kCapacityUpgradeId = "player_catching_capacity";
    static constexpr float kCatchVFXSeconds = 5.0f;
    // The hop of a creature as it is caught.
    static constexpr float kHopHeight = 0.6f;
    static constexpr float kHopSeconds = 0.35f;
    // Followers rebuilt at start when no capacity upgrade limits them.
    static constexpr int kMaxFollowersWithoutCapacity = 100;
    // A catch bar raises onCatchProgress every time it fills by this much.
    static constexpr float kCatchProgressStep = 0.25f;

    static void Fields(platform::FieldList<CreatureManager>& f);

    const platform::Template* catchVFX = nullptr;
    const platform::Template* rope = nullptr;
    // For the scene's sounds and buzzes: a creature caught, the rope thrown to it, a catch bar filling.
    platform::Event<> onCatch;
    platform::Event<> onRopeThrow;
    platform::Event<> onCatchProgress;
    // In order of capture: a creature's index is its place in the follow queue.
    std::vector<platform::Ref<CreatureStateController>> capturedCreatures;
    // Replaced whole by every sight scan.
    std::vector<platform::Ref<CreatureStateController>> inRangeCreatures;

    std::vector<platform::Ref<CreatureStateController>>& WildCreatures() { return wildCreatures; }
    // Creatures caught since the scene started (not saved; restored followers do not count).
    int CaughtTotal() const { return caughtTotal; }

    bool CanCaptureCreature() const;
    // -1 without a capacity upgrade.
    int maxNumberOfCreatures();
    void CaptureCreature(CreatureStateController& creature);
    // A catch bar went from `before` to `after` seconds.
    void CatchProgressed(float before, float after);
    // Hands the followers that `takes` accepts over to a station or a gate, in queue order: each leaves
    // the follow queue and lowers its species' count by one (never below none), so the counts keep
    // matching the queue; the others close up, order kept. The caller sends the returned ones on.
    std::vector<CreatureStateController*> HandOverFollowers(
        const std::function<bool(const CreatureStateController&)>& takes);

    // Queries of the current scene's manager that do not create one.
    static bool IsInRange(const CreatureStateController& creature);
    // The creature's place in the follow queue, or -1.
    static int CapturedIndex(const CreatureStateController& creature);
    // The currency that counts the followers of a species; null without an economy.
    static IdleFramework::CurrencyController* CountOf(const IdleFramework::CreatureData& data);

    void Start() override;

private:
    platform::Routine RebuildAfterLoad();
    // Recreates the saved followers: whole creatures, no more than the rope holds; a count that asks for
    // more is lowered to the followers made, so the counts keep matching the queue.
    void RebuildFollowers();
    int FollowerRoom();
    void ThrowRope(CreatureStateController& creature);
    void PlayCatchEffect(const CreatureStateController& creature);
    void Hop(CreatureStateController& creature);

    std::vector<platform::Ref<CreatureStateController>> wildCreatures;
    platform::Ref<IdleFramework::UpgradeController> capacityController;
    int caughtTotal = 0;
};
