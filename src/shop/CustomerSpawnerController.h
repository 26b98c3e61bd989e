#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

class CustomerStateController;
class MergingStationController;

// A reduced spawner: customers every few seconds at its own position, up to a limit, kept in a list of
// its own and not in the customer manager's.
class CustomerSpawnerController : public Singleton<CustomerSpawnerController> {
public:
    static void Fields(platform::FieldList<CustomerSpawnerController>& f);

    std::vector<platform::Ref<CustomerStateController>> customers;
    // Authored for scenes; the spawner does not read them.
    std::vector<platform::Ref<MergingStationController>> mergingStations;
    std::vector<platform::Ref<MergingStationController>> specialMergingStations;
    platform::Template customerTemplate;
    float maxCustumers = 5;
    float timeout = 8;

    void Update() override;

private:
    float timer = 0;
};
