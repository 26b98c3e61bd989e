#pragma once

#include <memory>

#include "idle/CurrencyData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

class CollectibleController;

// Pays an amount out as collectibles, one every timeToGenerate seconds, in chunks that are mostly
// powers of ten. Amounts handed in while it is paying out join the amount still pending.
class CollectibleGenerator : public platform::Component {
public:
    static void Fields(platform::FieldList<CollectibleGenerator>& f);

    platform::Template collectibleTemplate;
    float timeToGenerate = 0.2f;

    // The first collectible is made at once, in this call.
    void GenerateAmount(const IdleFramework::Amount& amount);
    // The part of the amounts handed in that is not paid out yet; 0 before the first call.
    float PendingAmount() const { return pending ? pending->amount : 0.0f; }
    bool IsGenerating() const { return generating; }

    // One collectible from the template, placed and turned as the template is.
    virtual CollectibleController* Generate();

    // The value of the next collectible for a pending number: 1 up to 10, else the power of ten one
    // below the length of the number's text (so 250 gives 100, and 12.5, a text of four characters,
    // 1000).
    static float ChunkSize(float pendingNumber);

    void OnDisable() override;

private:
    platform::Routine GenerateRoutine();

    std::unique_ptr<IdleFramework::Amount> pending;
    platform::RoutineId generateRoutine = 0;
    bool generating = false;
};
