/*
 * Plays a timeline by turning the sequence's eased progress into a time and visiting its items in
 * the direction of travel. Placing an item only appends it and marks the list unsorted; the next
 * Apply sorts it. Tweens are held by id and looked up through the service at each visit, since
 * callbacks may end any of them, while callbacks fire only when the step from the previous time
 * crosses them.
 */
#include "platform/tween/SequenceDriver.h"

#include <algorithm>

#include "platform/tween/TweenService.h"

namespace platform {

void SequenceDriver::PlaceTween(float start, float length, TweenId tween) {
    items_.push_back({start, tween, {}});
    // An item inside the present length leaves the duration alone; one that reaches past it
    // extends it.
    duration_ = std::max(duration_, start + length);
    lastPlacement_ = start;
    sorted_ = false;
}

void SequenceDriver::PlaceCallback(float time, std::function<void()> callback) {
    items_.push_back({time, {}, std::move(callback)});
    duration_ = std::max(duration_, time);
    lastPlacement_ = time;
    sorted_ = false;
}

void SequenceDriver::Apply(const TweenFrame& frame) {
    if (!sorted_) {
        // Stable, so items with equal start times keep the order in which they were placed.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.start < b.start; });
        sorted_ = true;
    }
    const float time = frame.eased * duration_;
    const float previous = time_;
    time_ = time;
    // A callback may kill the sequence itself; nothing after that point may run.
    if (time >= previous) {
        for (auto item = items_.begin(); item != items_.end() && service_.Find(self_); ++item) {
            Visit(*item, previous, time, frame.fire);
        }
    } else {
        for (auto item = items_.rbegin(); item != items_.rend() && service_.Find(self_); ++item) {
            Visit(*item, previous, time, frame.fire);
        }
    }
}

void SequenceDriver::Rewind() {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if (!item->callback)
            VisitTween(*item, 0.0f, false);
    }
    // Back below zero, so that callbacks at time zero fire again on the next pass.
    time_ = -1.0f;
}

void SequenceDriver::Visit(Item& item, float previous, float time, bool fire) {
    if (!item.callback) {
        VisitTween(item, time, fire);
    } else if (fire && Passed(item.start, previous, time)) {
        item.callback();
    }
}

void SequenceDriver::VisitTween(const Item& item, float time, bool fire) {
    TweenService::Record* tween = service_.Find(item.tween);
    if (!tween)
        return;
    if (service_.LinkBroken(*tween)) {
        service_.KillRecord(item.tween, false, false);
        return;
    }
    const float local = time - item.start;
    // A tween begins only when the timeline first reaches it, so it takes its start values after
    // earlier items have moved things.
    if (!tween->begun) {
        if (local < 0.0f)
            return;
        service_.BeginTween(item.tween, fire);
        // Beginning may run user code that kills the tween, so it is looked up again before the
        // record is used.
        if (!service_.Alive(item.tween))
            return;
    }
    // Times before or after the tween hold it at its start or end; one already rendered there is
    // skipped.
    const float position = std::clamp(local, 0.0f, TweenService::FullDuration(*tween));
    if (tween->rendered && position == tween->position)
        return;
    service_.Goto(item.tween, position, fire);
}

// The time left behind is excluded and the time arrived at is included, so adjoining steps never
// fire a callback twice. For a callback at 1, the step 0.5 to 1 fires it and 1 to 1.5 does not;
// going back, 1.5 to 1 fires it and 1 to 0.5 does not.
bool SequenceDriver::Passed(float at, float previous, float time) {
    return time >= previous ? previous < at && at <= time : time <= at && at < previous;
}

}  // namespace platform
