#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "idle/IdleEvents.h"
#include "persistence/ISavedEntityListener.h"
#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Object.h"

namespace IdleFramework {

class SaveImplementation;
class CurrencyController;
class CurrencyData;
class LevelModifierController;
class ProductController;
class UpgradeController;
class UpgradeModifierController;

// The hub of the economy: currencies (the first is money), upgrades by id, the player level with a
// level-up that waits for confirmation, and the game speed that every tween runs at.
class IdleManager : public Singleton<IdleManager>, public ISavedEntityListener {
public:
    platform::Ref<SaveImplementation> saveImplementation;
    int level = -1;  // -1 until loaded
    // Zero or negative: no top level.
    int maxLevel = -1;
    platform::Ref<LevelModifierController> levelModifier;
    // Only its current price is read, as the money a level-up pays.
    platform::Ref<ProductController> levelReward;
    float xp = -1;  // -1 until loaded
    // Set when the required experience is reached; blocks more until LevelUp.
    bool levelLocked = false;
    std::vector<platform::Ref<CurrencyController>> currencies;
    std::vector<platform::Ref<UpgradeController>> upgrades;
    float baseSpeedMultiplier = 1;
    // Bounds the base speed times the modifiers, but not fast forward.
    float maxAnimationSpeedMultiplier = 10;
    std::vector<platform::Ref<UpgradeModifierController>> speedMultipliers;
    // Replaces the computed speed while fast forward is on; it is not multiplied with it.
    float fastForwardSpeedMultiplier = 10;
    bool fastForward = false;
    InvalidateEvent onInvalidate;
    SaleEvent onSale;
    LevelUpEvent onLevelUp;

    static void Fields(platform::FieldList<IdleManager>& f);

    static std::string TypeName() { return "IdleFramework.IdleManager"; }

    int CurrentLevel() const { return level; }
    int MaxLevel() const { return maxLevel; }
    float CurrentXp() const { return xp; }
    float CurrentLevelXp() const;
    // 25 of 100 points give 0.25. Needs a level modifier with a non-zero value, since it divides
    // by the requirement.
    float CurrentLevelProgress() const { return CurrentXp() / CurrentLevelXp(); }
    bool LevelLocked() const { return levelLocked; }
    float CurrentLevelReward() const;
    void AddXp(float value);
    // Confirms a waiting level-up; the next level's requirement and reward hold from then on.
    void LevelUp();
    // Pays the current level's reward: before LevelUp, the reward of the level being left.
    void AddLevelUpReward();

    CurrencyController* MainCurrency() const;
    float CurrentMoney() const;
    void AddMoney(float value);
    // Without a main currency the balance counts as 0.
    bool HasEnoughMoney(float value) const;
    bool TryRemoveMoney(float value);
    bool MakeSale(ProductController& product);
    // For controls bound in the scene; no product sells nothing.
    bool MakeSale(ProductController* product) { return product && MakeSale(*product); }

    const std::vector<platform::Ref<CurrencyController>>& Currencies() const { return currencies; }
    CurrencyController* GetCurrency(const std::string& currencyId) const;
    CurrencyController* GetCurrency(const CurrencyData& data) const;
    // Sets upgrade to null when the id is not found.
    bool TryGetUpgrade(const std::string& upgradeId, UpgradeController*& upgrade) const;

    float CurrentSpeed() const;
    bool FastForward() const { return fastForward; }
    void SetFastForward(bool value) { fastForward = value; }

    // Recomputes nothing here; it tells followers, such as the level modifiers, to recompute.
    void Validate() { onInvalidate.Invoke(); }
    // Inside the class this name hides the SaveManager template, so the implementation spells out
    // IdleFramework::SaveManager.
    SaveImplementation* SaveManager() const { return saveImplementation.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void SaveState(SavedEntityData& saveData) override;
    void LoadSavedState(SavedEntityData& saveData) override;
    void AddSavedRanges(SavedRanges& ranges) const override;

    // The last player level a save can hold when no maximum is authored.
    static constexpr int kUnboundedMaxLevel = 10000;
};

}  // namespace IdleFramework
