#pragma once

#include <functional>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"

namespace platform {

class TweenService;

// The timeline of a sequence: tweens and callbacks at fixed times. Rendering at a time brings every
// tween that has been reached to its place (in time order going forwards, reverse order going back)
// and fires the callbacks passed over on the way.
class SequenceDriver final : public TweenDriver {
public:
    SequenceDriver(TweenService& service, TweenId self) : service_(service), self_(self) {}

    void Begin(bool /*relative*/) override {}
    void Apply(const TweenFrame& frame) override;
    void Rewind() override;

    float Duration() const { return duration_; }
    float LastPlacement() const { return lastPlacement_; }
    void PlaceTween(float start, float length, TweenId tween);
    void PlaceCallback(float time, std::function<void()> callback);
    void AddInterval(float seconds) { duration_ += seconds; }

    template <typename Visitor>
    void ForEachTween(Visitor&& visit) const {
        for (const Item& item : items_) {
            if (!item.callback)
                visit(item.tween);
        }
    }

private:
    struct Item {
        float start = 0.0f;
        TweenId tween;
        std::function<void()> callback;  // set for callbacks, empty for tweens
    };

    void Visit(Item& item, float previous, float time, bool fire);
    void VisitTween(const Item& item, float time, bool fire);
    static bool Passed(float at, float previous, float time);

    TweenService& service_;
    TweenId self_;
    std::vector<Item> items_;
    float duration_ = 0.0f;
    float lastPlacement_ = 0.0f;
    float time_ = -1.0f;  // below zero until first rendered, so callbacks at zero fire
    bool sorted_ = true;
};

}  // namespace platform
