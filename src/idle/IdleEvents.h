/*
 * Event types and enumerations shared by the economy's components; events pass controllers by
 * pointer, so forward declarations suffice and their headers, which need this one, stay out.
 */
#pragma once

#include "platform/events/Event.h"

namespace IdleFramework {

class ProductController;
class UpgradeController;

using InvalidateEvent = platform::Event<>;
using LevelUpEvent = platform::Event<>;
using SaleEvent = platform::Event<ProductController*>;
using UpgradeEvent = platform::Event<UpgradeController*>;

enum class IncreaseMethod { Value = 0, Percent = 1 };
enum class UnlockMethod { Level = 0, MaxLevel = 1 };
enum class ModifierType { Multiply = 0, Add = 1 };
enum class BaseProductMethod { BasePrice = 100, CurrentPrice = 200 };

}  // namespace IdleFramework
