#pragma once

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

    // The first collectible is made at once, in this call. NaN adds nothing and an infinity the
    // largest float of its sign.
    void GenerateAmount(const IdleFramework::Amount& amount);
    // The part of the amounts handed in that is not paid out yet; 0 before the first call.
    float PendingAmount() const;
    bool IsGenerating() const { return generating; }

    // One collectible from the template, placed and turned as the template is.
    virtual CollectibleController* Generate();

    // The value of the next collectible for a pending number: 1 up to 10, else the power of ten one
    // below the length of the number's text (so 250 gives 100, and 12.5, a text of four characters,
    // 1000), but never below the power of ten of the number's leading digit (1e15 gives 1e15, where
    // its text "1E+15" alone would give 10,000).
    static float ChunkSize(float pendingNumber);

    void OnDisable() override;

private:
    platform::Routine GenerateRoutine();
    // Takes the next coin's value off the pending number.
    float TakeChunk();

    // Held in double so that every chunk taken off lowers it by exactly the coin's value, and a small
    // amount handed in during a large payout is not lost: near 1e12, floats are 65,536 apart.
    double pendingNumber = 0;
    // The value of the seventh significant digit of the pending sum when an amount was last handed
    // in: a float holds no finer digits, and the payout goes no finer.
    double seventhDigit = 1;
    platform::RoutineId generateRoutine = 0;
    bool generating = false;
};
