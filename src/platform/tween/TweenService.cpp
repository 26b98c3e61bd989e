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
    if (--service_.dispatchDepth_ == 0)
        service_.ReleaseDead();
}

TweenService::TweenService() = default;

TweenService::~TweenService() = default;

void TweenService::Update(float deltaTime, float unscaledDeltaTime) {
    DispatchScope scope(*this);
    const float scaled = std::max(0.0f, deltaTime * timeScale_);
    const float unscaled = std::max(0.0f, unscaledDeltaTime);
    // Tweens added from callbacks land behind this count and wait for the next update.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const ActiveEntry entry = active_[i];
        Record& record = records_[entry.index];
        if (!record.alive || record.generation != entry.generation || record.nested || record.paused)
            continue;
        if (LinkBroken(record)) {
            KillRecord(entry.index, false, false);
            continue;
        }
        Advance(entry.index, record.ignoreTimeScale ? unscaled : scaled);
    }
    if (staleEntries_ == 0)
        return;
    std::erase_if(active_, [this](const ActiveEntry& entry) {
        const Record& record = records_[entry.index];
        return !record.alive || record.generation != entry.generation || record.nested;
    });
    staleEntries_ = 0;
}

void TweenService::KillAll() {
    DispatchScope scope(*this);
    for (uint32_t index = 0; index < records_.Size(); ++index)
        KillRecord(index, false, false);
    active_.clear();
    staleEntries_ = 0;
}

Tween TweenService::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Start<ValueDriver<float>>(
        duration, [from] { return from; }, std::move(onValue), to);
}

Tween TweenService::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return Tween(this, Create(delay)).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

Sequence TweenService::Sequence() {
    const TweenId id = Create(0.0f);
    Record& record = records_[id.index];
    record.driver.Emplace<SequenceDriver>(*this, id);
    record.isSequence = true;
    record.ease = Ease::Linear;
    return platform::Sequence(this, id);
}

int TweenService::Kill(const void* target, bool complete) {
    return KillMatching(target, nullptr, complete);
}

int TweenService::Kill(const Transform& transform, bool complete) {
    return KillMatching(&transform, &transform.Owner(), complete);
}

int TweenService::Kill(const SceneObject& object, bool complete) {
    return KillMatching(&object.GetTransform(), &object, complete);
}

bool TweenService::IsTweening(const void* target) const {
    if (!target)
        return false;
    for (uint32_t index = 0; index < records_.Size(); ++index) {
        if (records_[index].alive && records_[index].target == target)
            return true;
    }
    return false;
}

TweenId TweenService::Create(float duration) {
    uint32_t index;
    if (freeSlots_.empty()) {
        index = records_.Append();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Record& record = records_[index];
    // Rebuilt in place: records hold their driver inline and never move.
    const uint32_t generation = record.generation;
    record.~Record();
    new (&record) Record();
    record.generation = generation;
    record.duration = std::max(0.0f, duration);
    record.alive = true;
    active_.push_back({index, generation});
    ++activeCount_;
    return {index, generation};
}

TweenService::Record* TweenService::Find(TweenId id) {
    if (id.index >= records_.Size())
        return nullptr;
    Record& record = records_[id.index];
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

const TweenService::Record* TweenService::Find(TweenId id) const {
    return const_cast<TweenService*>(this)->Find(id);
}

SequenceDriver* TweenService::FindSequence(TweenId id) {
    Record* record = Find(id);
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
    if (!child || child == owner || child->begun || child->nested) {
        Log("Tweens: only a fresh tween that is in no other sequence can be placed in a sequence");
        return false;
    }
    child->nested = true;
    ++staleEntries_;
    if (child->loops < 0)
        child->loops = 1;
    timeline->PlaceTween(std::max(0.0f, atTime) + child->delay, FullDuration(*child), tween);
    owner->duration = timeline->Duration();
    return true;
}

void TweenService::Advance(uint32_t index, float delta) {
    Record& record = records_[index];
    if (!record.begun) {
        record.waited += delta;
        if (record.waited < record.delay)
            return;
        delta = record.waited - record.delay;
        BeginTween(index, true);
        if (!record.alive)
            return;
    }
    Goto(index, record.position + delta, true);
    if (record.alive && record.completed)
        KillRecord(index, false, true);
}

void TweenService::BeginTween(uint32_t index, bool fire) {
    Record& record = records_[index];
    record.begun = true;
    if (record.driver)
        record.driver->Begin(record.relative);
    if (fire)
        Fire(index, &Callbacks::onStart);
}

void TweenService::Goto(uint32_t index, float position, bool fire) {
    Record& record = records_[index];
    const float full = FullDuration(record);
    position = std::clamp(position, 0.0f, full);
    const bool atEnd = position >= full;
    int completed;
    int cycle;
    float inCycle;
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
        inCycle = std::clamp(position - static_cast<float>(cycle) * record.duration, 0.0f, record.duration);
    }
    if (record.rendered && cycle > record.cycle) {
        // Close the cycle being left so a sequence fires what lies at its end, then enter the next.
        Render(record, record.cycle, record.duration, fire);
        if (!record.alive)
            return;
        if (record.loopType == LoopType::Restart && record.driver)
            record.driver->Rewind();
    }
    const int previouslyCompleted = record.completedLoops;
    const bool wasCompleted = record.completed;
    record.position = position;
    record.cycle = cycle;
    record.completedLoops = completed;
    record.completed = atEnd;
    record.rendered = true;
    Render(record, cycle, inCycle, fire);
    if (!fire)
        return;
    Fire(index, &Callbacks::onUpdate);
    for (int step = previouslyCompleted; step < completed && record.alive; ++step) {
        Fire(index, &Callbacks::onStepComplete);
    }
    if (atEnd && !wasCompleted)
        Fire(index, &Callbacks::onComplete);
}

void TweenService::Render(Record& record, int cycle, float inCycle, bool fire) {
    if (!record.driver)
        return;
    float progress = record.duration > 0.0f ? inCycle / record.duration : 1.0f;
    if (record.loopType == LoopType::Yoyo && cycle % 2 == 1)
        progress = 1.0f - progress;
    const int addedCycles = record.loopType == LoopType::Incremental ? cycle : 0;
    record.driver->Apply({progress, EvaluateEase(record.ease, progress), addedCycles, fire});
}

void TweenService::Finish(uint32_t index) {
    Record& record = records_[index];
    if (!record.begun)
        BeginTween(index, true);
    if (!record.alive || record.completed)
        return;
    if (record.loops >= 0 || record.duration <= 0.0f) {
        Goto(index, FullDuration(record), true);
        return;
    }
    // An endless tween completes at the end of the cycle it is in.
    Render(record, record.cycle, record.duration, true);
    if (!record.alive)
        return;
    record.completed = true;
    Fire(index, &Callbacks::onComplete);
}

void TweenService::KillRecord(uint32_t index, bool complete, bool notify) {
    Record& record = records_[index];
    if (!record.alive)
        return;
    // A tween whose object is gone has nothing left to complete.
    if (complete && !LinkBroken(record))
        Finish(index);
    if (!record.alive)
        return;
    // Marked dead before OnKill runs, so a kill from inside OnKill finds nothing to do.
    record.alive = false;
    ++record.generation;
    --activeCount_;
    dead_.push_back(index);
    ++staleEntries_;
    if (record.isSequence) {
        static_cast<SequenceDriver*>(record.driver.Get())->ForEachTween([&](TweenId tween) {
            if (Find(tween))
                KillRecord(tween.index, false, notify);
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
    const uint32_t count = records_.Size();
    for (uint32_t index = 0; index < count; ++index) {
        const Record& record = records_[index];
        if (!record.alive || !record.target || (record.target != first && record.target != second))
            continue;
        KillRecord(index, complete, true);
        ++killed;
    }
    return killed;
}

bool TweenService::LinkBroken(const Record& record) const {
    return record.linked && !Object::IsAlive(record.link);
}

void TweenService::Fire(uint32_t index, std::function<void()> Callbacks::*which) {
    const Record& record = records_[index];
    if (!record.alive || !record.callbacks)
        return;
    const std::function<void()>& callback = (*record.callbacks).*which;
    if (callback)
        callback();
}

void TweenService::ReleaseDead() {
    if (releasing_)
        return;
    releasing_ = true;
    // Dropping a driver or callback can run destructors that kill further tweens; keep going until none are
    // left.
    while (!dead_.empty()) {
        releaseBatch_.swap(dead_);
        for (uint32_t index : releaseBatch_) {
            Record& record = records_[index];
            record.driver.Reset();
            record.callbacks.reset();
            freeSlots_.push_back(index);
        }
        releaseBatch_.clear();
    }
    releasing_ = false;
}

float TweenService::FullDuration(const Record& record) {
    if (record.loops < 0 && record.duration > 0.0f)
        return std::numeric_limits<float>::infinity();
    return record.duration * static_cast<float>(std::max(record.loops, 1));
}

}  // namespace platform
