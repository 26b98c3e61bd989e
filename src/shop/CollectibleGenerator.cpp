#include "shop/CollectibleGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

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

constexpr double kLargestFloat = std::numeric_limits<float>::max();

// 10^e, e being the exponent of the number written with seven significant digits.
double LeadingPowerOfTen(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", number);
    return std::pow(10.0, std::atoi(std::strchr(text, 'e') + 1));
}

double FiniteNumber(float number) {
    if (std::isnan(number))
        return 0.0;
    return std::clamp(number, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

}  // namespace

float CollectibleGenerator::ChunkSize(float pendingNumber) {
    if (pendingNumber <= 10.0f)
        return 1.0f;
    // From 10,000,000 on the text is in exponent notation and its length no longer counts digits:
    // "1E+15" alone would pay 1e15 in coins of 10,000. The leading power of ten keeps a payout to a
    // few coins per digit.
    return std::max(std::pow(10.0f, static_cast<float>(GeneralTextLength(pendingNumber) - 1)),
                    static_cast<float>(LeadingPowerOfTen(pendingNumber)));
}

float CollectibleGenerator::PendingAmount() const {
    return static_cast<float>(std::clamp(pendingNumber, -kLargestFloat, kLargestFloat));
}

void CollectibleGenerator::GenerateAmount(const IdleFramework::Amount& amount) {
    // The currency is not kept: each coin carries its template's, and a generator pays out one currency.
    pendingNumber += FiniteNumber(amount.amount);
    if (pendingNumber > 0.0)
        seventhDigit = LeadingPowerOfTen(std::min(pendingNumber, kLargestFloat)) / 1e6;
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
    while (pendingNumber > 0.0) {
        const float value = TakeChunk();
        // The coin keeps the currency its template carries.
        if (CollectibleController* coin = Generate())
            coin->Amount().amount = value;
        co_await platform::WaitForSeconds(timeToGenerate);
    }
    generating = false;
    generateRoutine = 0;
}

float CollectibleGenerator::TakeChunk() {
    // The chunk is chosen for the pending number rounded to the sum's seven digits: 3.3e33f is
    // 3.29999995e33, and paid exactly it would take a coin for every 9 of it.
    const double rounded = std::round(pendingNumber / seventhDigit) * seventhDigit;
    // Past the largest float the chunks are the largest power of ten a float holds.
    const float chunk = ChunkSize(static_cast<float>(std::min(rounded, kLargestFloat)));
    if (chunk < rounded && chunk < pendingNumber) {
        pendingNumber -= chunk;
        return chunk;
    }
    // The rest in one coin: the only place a payout is rounded, to the float nearest the rest.
    const float rest = static_cast<float>(pendingNumber);
    pendingNumber = 0;
    return rest;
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
