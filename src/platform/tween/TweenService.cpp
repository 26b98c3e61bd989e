/*
 * Keeps tweens as pooled records and moves them forward once per frame: Update passes each
 * free-standing tween to Advance, which waits out the delay, begins it and calls Goto, which works
 * out the cycle, renders through the driver and fires events. Nested tweens are skipped there,
 * since their sequence's driver moves them. Callbacks may kill tweens, so the code checks Alive
 * again after calls that can run them. Killing only retires a record; its driver and callbacks are
 * destroyed in ReleaseDead when the outermost DispatchScope closes.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SequenceDriver.h"

namespace platform {

TweenService::DispatchScope::DispatchScope(TweenService& service) : service_(service) {
    ++service_.dispatchDepth_;
}

TweenService::DispatchScope::~DispatchScope() {
    // Scopes nest: a kill inside a callback run by Update drops the depth from 2 to 1 and releases
    // nothing. Releasing there could destroy the very callback that is still running.
    if (--service_.dispatchDepth_ == 0)
        service_.ReleaseDead();
}

TweenService::TweenService() = default;

TweenService::~TweenService() = default;

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    DispatchScope scope(*this);
    // Negative steps count as zero, so an update does not play tweens backwards.
    const float scaled = std::max(0.0f, deltaTime * timeScale_);
    const float unscaled = std::max(0.0f, unscaledDeltaTime);
    // Tweens added from callbacks land behind this count and wait for the next update.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = active_[i];
        const Record* record = records_.Find(id);
        if (!record || record->nested || record->paused)
            continue;
        if (LinkBroken(*record)) {
            // No completion and no onKill: the callbacks may refer to the object that is gone.
            KillRecord(id, false, false);
            continue;
        }
        Advance(id, record->ignoreTimeScale ? unscaled : scaled);
    }
    if (staleEntries_ == 0)
        return;
    // Nested tweens leave the list but stay in the pool, where their sequence finds them by id.
    // The stale count only tells whether this scan is worth doing.
    std::erase_if(active_, [this](TweenId id) {
        const Record* record = records_.Find(id);
        return !record || record->nested;
    });
    staleEntries_ = 0;
}

void TweenService::KillAll() {
    DispatchScope scope(*this);
    records_.ForEach([this](TweenId id, Record&) { KillRecord(id, false, false); });
    active_.clear();
    staleEntries_ = 0;
}

Tween TweenService::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns a constant, so the start is `from` whenever the tween begins. If made
    // relative, `to` becomes an offset: from 2 to 5 ends at 7.
    return Start<ValueDriver<float>>(
        duration, [from] { return from; }, std::move(onValue), to);
}

Tween TweenService::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is the duration of a tween without a driver, not its delay. onStart therefore fires
    // at the beginning of the wait and onComplete at its end.
    return Tween(this, Create(delay)).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

Sequence TweenService::Sequence() {
    // Starts with no length; each placement copies the timeline's new length into the record.
    const TweenId id = Create(0.0f);
    Record& record = *records_.Find(id);
    record.driver.Emplace<SequenceDriver>(*this, id);
    record.isSequence = true;
    record.ease = Ease::Linear;
    return platform::Sequence(this, id);
}

int TweenService::Kill(const void* target, bool complete) {
    return KillMatching(target, nullptr, complete);
}

int TweenService::Kill(const Transform& transform, bool complete) {
    // Tweens filed under the transform or under its owner both match, so either overload of Kill
    // reaches the same tweens.
    return KillMatching(&transform, &transform.Owner(), complete);
}

int TweenService::Kill(const SceneObject& object, bool complete) {
    return KillMatching(&object.GetTransform(), &object, complete);
}

bool TweenService::IsTweening(const void* target) const {
    if (!target)
        return false;
    bool found = false;
    records_.ForEach([&](TweenId, const Record& record) { found = found || record.target == target; });
    return found;
}

TweenId TweenService::Create(float duration) {
    const TweenId id = records_.Add();
    records_.Find(id)->duration = std::max(0.0f, duration);
    active_.push_back(id);
    return id;
}

TweenService::Record* TweenService::Find(TweenId id) {
    return records_.Find(id);
}

const TweenService::Record* TweenService::Find(TweenId id) const {
    return records_.Find(id);
}

SequenceDriver* TweenService::FindSequence(TweenId id) {
    Record* record = Find(id);
    // The flag is what makes the cast valid: it is set where the SequenceDriver is emplaced.
    return record && record->isSequence ? static_cast<SequenceDriver*>(record->driver.Get()) : nullptr;
}

bool TweenService::PlaceInSequence(TweenId sequence, float atTime, TweenId tween) {
    SequenceDriver* timeline = FindSequence(sequence);
    Record* owner = Find(sequence);
    Record* child = Find(tween);
    if (!timeline || owner->begun || owner->nested) {
        Log("Tweens: a sequence can only be built before it starts and while it stands alone");
        return false;
    }
    // Together with the owner standing alone, this rules out cycles: a sequence that already
    // contained the owner would have made the owner nested.
    if (!child || child == owner || child->begun || child->nested) {
        Log("Tweens: only a fresh tween that is in no other sequence can be placed in a sequence");
        return false;
    }
    child->nested = true;
    // The child's entry in active_ is now obsolete and is dropped by the next update.
    ++staleEntries_;
    // An endless child would have infinite length and the timeline could never end.
    if (child->loops < 0)
        child->loops = 1;
    // Placed at 1 with a 0.5 s delay, a 2 s tween of 3 loops starts at 1.5 and takes up 6 s. The
    // delay must be added here because Advance, which waits it out, is not run for nested tweens.
    timeline->PlaceTween(std::max(0.0f, atTime) + child->delay, FullDuration(*child), tween);
    owner->duration = timeline->Duration();
    return true;
}

void TweenService::Advance(TweenId id, float delta) {
    Record& record = At(id);
    if (!record.begun) {
        record.waited += delta;
        if (record.waited < record.delay)
            return;
        // Time beyond the delay goes into the first cycle: with a 0.5 s delay, 0.4 s waited and a
        // step of 0.2 s, the tween starts 0.1 s in.
        delta = record.waited - record.delay;
        BeginTween(id, true);
        if (!Alive(id))
            return;
    }
    Goto(id, record.position + delta, true);
    // It has already completed, so it is killed without completing again; onKill then follows
    // onComplete.
    if (Alive(id) && record.completed)
        KillRecord(id, false, true);
}

void TweenService::BeginTween(TweenId id, bool fire) {
    Record& record = At(id);
    record.begun = true;
    if (record.driver)
        record.driver->Begin(record.relative);
    if (fire)
        Fire(id, &Callbacks::onStart);
}

void TweenService::Goto(TweenId id, float position, bool fire) {
    Record& record = At(id);
    const float full = FullDuration(record);
    position = std::clamp(position, 0.0f, full);
    const bool atEnd = position >= full;
    int completed;
    int cycle;
    float inCycle;
    // The end belongs to the last cycle at full length, not to the start of another: 3 loops of 2
    // s at position 6 give cycle 2, 2 s in, 3 completed. A zero duration always lands here, which
    // keeps the division below from dividing by zero.
    if (atEnd) {
        completed = std::max(record.loops, 1);
        cycle = completed - 1;
        inCycle = record.duration;
    } else {
        // Most frames stay in the cycle of the last one; spare them the division.
        const float cycleStart = static_cast<float>(record.cycle) * record.duration;
        const bool sameCycle =
            record.rendered && position >= cycleStart && position < cycleStart + record.duration;
        cycle = sameCycle ? record.cycle : static_cast<int>(position / record.duration);
        completed = cycle;
        // At position 5 with 2 s cycles this is cycle 2, 1 s in. The clamp catches rounding at the
        // cycle's edges.
        inCycle = std::clamp(position - static_cast<float>(cycle) * record.duration, 0.0f, record.duration);
    }
    if (record.rendered && cycle > record.cycle) {
        // Close the cycle being left so a sequence fires what lies at its end, then enter the next.
        Render(record, record.cycle, record.duration, fire);
        if (!Alive(id))
            return;
        // Only a restart jumps back; a yoyo's next cycle sets out from where this one ended.
        if (record.loopType == LoopType::Restart && record.driver)
            record.driver->Rewind();
    }
    const int previouslyCompleted = record.completedLoops;
    const bool wasCompleted = record.completed;
    // Stored before rendering, so callbacks that ask the handle for its elapsed time or loops see
    // the new position.
    record.position = position;
    record.cycle = cycle;
    record.completedLoops = completed;
    record.completed = atEnd;
    record.rendered = true;
    Render(record, cycle, inCycle, fire);
    if (!fire)
        return;
    Fire(id, &Callbacks::onUpdate);
    // A long step fires once per cycle finished: going from 1 to 4 completed calls three times,
    // unless a callback kills the tween.
    for (int step = previouslyCompleted; step < completed && Alive(id); ++step) {
        Fire(id, &Callbacks::onStepComplete);
    }
    // Rendering at the end again does not complete the tween a second time.
    if (atEnd && !wasCompleted)
        FireComplete(id);
}

void TweenService::Render(Record& record, int cycle, float inCycle, bool fire) {
    if (!record.driver)
        return;
    // A tween without length stands at its end at once.
    float progress = record.duration > 0.0f ? inCycle / record.duration : 1.0f;
    // Odd cycles run back: a quarter into cycle 1 gives 0.75. The ease is applied after the
    // reversal, so the way back retraces the same curve.
    if (record.loopType == LoopType::Yoyo && cycle % 2 == 1)
        progress = 1.0f - progress;
    // The driver adds whole changes for these: from 0 to 10, cycle 2 at eased 0.5 gives 25.
    const int addedCycles = record.loopType == LoopType::Incremental ? cycle : 0;
    record.driver->Apply({progress, EvaluateEase(record.ease, progress), addedCycles, fire});
}

void TweenService::Finish(TweenId id) {
    Record& record = At(id);
    if (!record.begun)
        BeginTween(id, true);
    if (!Alive(id) || record.completed)
        return;
    // An endless tween with a length has an infinite full duration, which Goto could not use as a
    // position.
    if (record.loops >= 0 || record.duration <= 0.0f) {
        Goto(id, FullDuration(record), true);
        return;
    }
    // An endless tween completes at the end of the cycle it is in.
    Render(record, record.cycle, record.duration, true);
    if (!Alive(id))
        return;
    // Set before the callback, so a completing kill from inside onComplete does not complete it
    // again.
    record.completed = true;
    FireComplete(id);
}

void TweenService::KillRecord(TweenId id, bool complete, bool notify) {
    if (!Alive(id))
        return;
    Record& record = At(id);
    // A tween whose object is gone has nothing left to complete.
    if (complete && !LinkBroken(record))
        Finish(id);
    // Completing ran callbacks, and one of them may have killed this tween already.
    if (!Alive(id))
        return;
    // Retired before OnKill runs, so a kill from inside OnKill finds nothing to do.
    records_.Retire(id);
    // Queued by index, since the id no longer resolves. The record stays readable below until the
    // enclosing DispatchScope lets it go.
    dead_.push_back(id.index);
    ++staleEntries_;
    if (record.isSequence) {
        // Children are not completed on their own, as finishing the sequence has already rendered
        // it to its end. Their onKill runs before the sequence's.
        static_cast<SequenceDriver*>(record.driver.Get())->ForEachTween([&](TweenId tween) {
            if (Find(tween))
                KillRecord(tween, false, notify);
        });
    }
    if (notify && record.callbacks && record.callbacks->onKill)
        record.callbacks->onKill();
}

int TweenService::KillMatching(const void* first, const void* second, bool complete) {
    if (!first)
        return 0;
    DispatchScope scope(*this);
    int killed = 0;
    records_.ForEach([&](TweenId id, const Record& record) {
        // A tween without a target never matches, so passing null as the second key is harmless.
        if (!record.target || (record.target != first && record.target != second))
            return;
        KillRecord(id, complete, true);
        ++killed;
    });
    return killed;
}

bool TweenService::LinkBroken(const Record& record) const {
    return record.linked && !Object::IsAlive(record.link);
}

void TweenService::Fire(TweenId id, std::function<void()> Callbacks::*which) {
    // Checking here lets callers fire several events in a row, even when an earlier one killed the
    // tween.
    if (!Alive(id))
        return;
    const Record& record = At(id);
    if (!record.callbacks)
        return;
    const std::function<void()>& callback = (*record.callbacks).*which;
    if (callback)
        callback();
}

void TweenService::FireComplete(TweenId id) {
    Fire(id, &Callbacks::onComplete);
    if (!Alive(id) || !At(id).callbacks)
        return;
    // Taken out first: a woken routine may wait on this tween again or kill it.
    std::vector<std::function<void()>> wakes = std::move(At(id).callbacks->completionWakes);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before new waiters
    // join it.
    At(id).callbacks->completionWakes.clear();
    for (const std::function<void()>& wake : wakes)
        wake();
}

void TweenService::ReleaseDead() {
    // A destructor run below may open and close a scope of its own and come back here. It returns
    // at once, and the outer loop picks up what it added to dead_.
    if (releasing_)
        return;
    releasing_ = true;
    // Dropping a driver or callback can run destructors that kill further tweens; keep going until none are
    // left.
    while (!dead_.empty()) {
        // Swapping keeps the batch fixed while it is walked; new kills go into the other vector,
        // and both keep their capacity.
        releaseBatch_.swap(dead_);
        for (uint32_t index : releaseBatch_) {
            // The driver and callbacks go first, while the record still holds its slot.
            Record& record = *records_.Retired(index);
            record.driver.Reset();
            record.callbacks.reset();
            records_.Release(index);
        }
        releaseBatch_.clear();
    }
    releasing_ = false;
}

float TweenService::FullDuration(const Record& record) {
    // An endless tween without length falls through to 0 instead, so it ends on its first Goto.
    if (record.loops < 0 && record.duration > 0.0f)
        return std::numeric_limits<float>::infinity();
    return record.duration * static_cast<float>(std::max(record.loops, 1));
}

}  // namespace platform
