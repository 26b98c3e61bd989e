#pragma once

#include "platform/assets/AssetsFwd.h"
#include "platform/scene/Component.h"

// A round spot on a tile that its props keep clear of: a pay spot, a nest, the bridge, where the tutorial
// sets its creatures down. A nest's clearing holds its burrow in the middle.
class PropClearing : public platform::Component {
public:
    static void Fields(platform::FieldList<PropClearing>& f);

    float radius = 2.0f;
    bool burrow = false;
};
