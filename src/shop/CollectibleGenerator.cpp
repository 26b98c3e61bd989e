#include "shop/CollectibleGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/scene/Scene.h"
#include "shop/CollectibleController.h"

namespace {

// The general number format of a 32-bit float: seven significant digits at most, trailing zeros
// dropped, exponent notation from 10,000,000 on ("1E+07").
int GeneralTextLength(float number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(number));
    return static_cast<int>(std::strlen(text));
}

}  // namespace

float CollectibleGenerator::ChunkSize(float pendingNumber) {
    if (pendingNumber <= 10.0f)
        return 1.0f;
    return std::pow(10.0f, static_cast<float>(GeneralTextLength(pendingNumber) - 1));
}

void CollectibleGenerator::GenerateAmount(const IdleFramework::Amount& amount) {
    // The currency of later amounts is not compared: a generator pays out one currency.
    if (!pending)
        pending = std::make_unique<IdleFramework::Amount>(amount.Clone());
    else
        pending->amount += amount.amount;
    if (generating)
        return;
    generating = true;
    const platform::RoutineId started = StartRoutine(GenerateRoutine());
    // The routine may have ended within the call (nothing pending), or not started at all on an
    // inactive object.
    if (generating && started == 0)
        generating = false;
    generateRoutine = generating ? started : 0;
}

platform::Routine CollectibleGenerator::GenerateRoutine() {
    while (pending->amount > 0.0f) {
        const float value = std::min(ChunkSize(pending->amount), pending->amount);
        pending->amount -= value;
        // The coin keeps the currency its template carries.
        if (CollectibleController* coin = Generate())
            coin->Amount().amount = value;
        co_await platform::WaitForSeconds(timeToGenerate);
    }
    generating = false;
    generateRoutine = 0;
}

CollectibleController* CollectibleGenerator::Generate() {
    if (collectibleTemplate.IsEmpty())
        return nullptr;
    platform::SceneObject& copy = GetScene().Instantiate(collectibleTemplate);
    return copy.GetComponent<CollectibleController>();
}

void CollectibleGenerator::OnDisable() {
    // Deactivation stops the routine; what is pending is paid out on the next amount.
    generating = false;
    generateRoutine = 0;
}
