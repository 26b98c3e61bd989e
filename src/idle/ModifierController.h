#pragma once

#include "idle/IdleEntityController.h"

namespace IdleFramework {

// Turns a level into a number and applies it to a value by multiplying or adding.
class ModifierController : public IdleEntityController {
public:
    std::string EntityType() const override { return "Modifier"; }
    virtual float CurrentModifier() const { return 0; }
    virtual float Apply(float value) const = 0;

protected:
    static float Combine(ModifierType type, float modifier, float value) {
        return type == ModifierType::Add ? modifier + value : modifier * value;
    }
};

// A fixed number.
class StaticModifierController : public ModifierController {
public:
    float modifier = 1;
    ModifierType type = ModifierType::Multiply;

    static void Fields(platform::FieldList<StaticModifierController>& f);

    std::string EntityType() const override { return "StaticModifier"; }
    float CurrentModifier() const override { return modifier; }
    float Apply(float value) const override { return Combine(type, modifier, value); }
};

}  // namespace IdleFramework
