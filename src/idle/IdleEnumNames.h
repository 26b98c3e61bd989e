/*
 * Gives each enumeration used in the economy's scene fields a table that pairs text names with
 * values, one EnumNames specialisation per type. A new enumerator needs a row here too, or scenes
 * cannot name it. Changing a string breaks scenes that use the old one.
 */
#pragma once

#include "idle/IdleEvents.h"
#include "idle/UpgradeController.h"
#include "platform/assets/EnumNames.h"

// The economy's enumerations by name, for scene files.

template <>
struct platform::EnumNames<IdleFramework::IncreaseMethod> {
    // The values are alternatives, not bits to be combined, so a field holds one name.
    static constexpr bool flags = false;
    static constexpr EnumMember<IdleFramework::IncreaseMethod> members[] = {
        {"Value", IdleFramework::IncreaseMethod::Value}, {"Percent", IdleFramework::IncreaseMethod::Percent}};
};

template <>
struct platform::EnumNames<IdleFramework::UnlockMethod> {
    static constexpr bool flags = false;
    static constexpr EnumMember<IdleFramework::UnlockMethod> members[] = {
        {"Level", IdleFramework::UnlockMethod::Level}, {"MaxLevel", IdleFramework::UnlockMethod::MaxLevel}};
};

template <>
struct platform::EnumNames<IdleFramework::ModifierType> {
    static constexpr bool flags = false;
    static constexpr EnumMember<IdleFramework::ModifierType> members[] = {
        {"Multiply", IdleFramework::ModifierType::Multiply}, {"Add", IdleFramework::ModifierType::Add}};
};

template <>
struct platform::EnumNames<IdleFramework::BaseProductMethod> {
    static constexpr bool flags = false;
    static constexpr EnumMember<IdleFramework::BaseProductMethod> members[] = {
        {"BasePrice", IdleFramework::BaseProductMethod::BasePrice},
        {"CurrentPrice", IdleFramework::BaseProductMethod::CurrentPrice}};
};

// This enumeration is nested in UpgradeController, so the header must include the full class; a
// forward declaration would not make the nested type visible.
template <>
struct platform::EnumNames<IdleFramework::UpgradeController::InheritPriceMethod> {
    using Method = IdleFramework::UpgradeController::InheritPriceMethod;
    static constexpr bool flags = false;
    static constexpr EnumMember<Method> members[] = {
        {"None", Method::None}, {"CurrentPrice", Method::CurrentPrice}, {"BasePrice", Method::BasePrice}};
};
