#pragma once

// What the creatures tell the main overlay: the follower counter changed, and whether the group is
// full while a catchable creature is in sight. The user-interface folder's manager implements it; the
// creatures find it in the scene by this interface.
class ICreatureHud {
public:
    virtual ~ICreatureHud() = default;
    // Refreshes the overlay's numbers (the follower counter reads "<followers>/<max>" or "MAX").
    virtual void UpdateMainUI() = 0;
    virtual void ActivateMaxUI(bool active) = 0;

    // The scene's overlay, or null when it has none.
    static ICreatureHud* Find();
};
