/*
 * Turns handle calls into reads and writes of the tween's record in TweenService, looked up by id
 * on each call, so an empty or stale handle does nothing. Setters write straight into the record,
 * and some are ignored once the tween has begun or sits in a sequence. Sequence building works on
 * the SequenceDriver behind the record: Append and Join pick a time and pass it to Insert, which
 * leaves the checks to the service, while intervals and callbacks are checked by Editable. After
 * an edit the timeline's length must be copied into the record, because playback goes by the
 * record's duration.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/tween/SequenceDriver.h"
#include "platform/tween/TweenService.h"

namespace platform {

template <typename Action>
void TweenHandle::WithRecord(Action&& action) const {
    if (!service_)
        return;
    if (auto* record = service_->Find(id_))
        action(*record);
}

bool TweenHandle::IsActive() const {
    return service_ && service_->Find(id_);
}

// Only the tween's own flag is read, so a tween inside a paused sequence still counts as playing.
bool TweenHandle::IsPlaying() const {
    const auto* record = service_ ? service_->Find(id_) : nullptr;
    return record && !record->paused;
}

float TweenHandle::Duration(bool includeLoops) const {
    float duration = 0.0f;
    WithRecord([&](auto& record) {
        // A 2 s tween with 3 loops gives 6; with endless loops (-1) it gives 2, as only counts
        // above one multiply.
        duration = includeLoops && record.loops > 1 ? record.duration * static_cast<float>(record.loops)
                                                    : record.duration;
    });
    return duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    float elapsed = 0.0f;
    WithRecord([&](auto& record) {
        if (includeLoops) {
            elapsed = record.position;
        } else {
            // The last cycle stays current at the end: 3 loops of 2 s finish at position 6 in
            // cycle 2, giving 6 - 4 = 2 rather than 0. The clamp absorbs rounding.
            elapsed = std::clamp(record.position - static_cast<float>(record.cycle) * record.duration, 0.0f,
                                 record.duration);
        }
    });
    return elapsed;
}

int TweenHandle::CompletedLoops() const {
    int loops = 0;
    WithRecord([&](auto& record) { loops = record.completedLoops; });
    return loops;
}

void TweenHandle::Kill(bool complete) const {
    if (!service_ || !service_->Find(id_))
        return;
    // KillRecord still uses the record after retiring it, so the scope holds back its release.
    // When called from a callback, release waits for the outermost scope.
    TweenService::DispatchScope scope(*service_);
    service_->KillRecord(id_, complete, true);
}

void TweenHandle::Pause() const {
    WithRecord([](auto& record) { record.paused = true; });
}

void TweenHandle::Play() const {
    WithRecord([](auto& record) { record.paused = false; });
}

void TweenHandle::ApplyEase(Ease ease) const {
    WithRecord([ease](auto& record) { record.ease = ease; });
}

void TweenHandle::ApplyDelay(float seconds) const {
    WithRecord([seconds](auto& record) {
        // Once the tween is nested, its delay is already part of its place in the timeline.
        if (!record.begun && !record.nested)
            record.delay = std::max(0.0f, seconds);
    });
}

void TweenHandle::ApplyLoops(int count, LoopType type) const {
    WithRecord([count, type](auto& record) {
        // A nested tween's length is fixed in its sequence's timeline.
        if (record.nested)
            return;
        // Any negative count becomes -1 (endless), and 0 becomes a single cycle.
        record.loops = count < 0 ? -1 : std::max(count, 1);
        record.loopType = type;
    });
}

void TweenHandle::ApplyRelative(bool relative) const {
    WithRecord([relative](auto& record) {
        // The driver reads this flag once, when the tween begins.
        if (!record.begun)
            record.relative = relative;
    });
}

void TweenHandle::ApplyIgnoreTimeScale(bool ignore) const {
    WithRecord([ignore](auto& record) { record.ignoreTimeScale = ignore; });
}

void TweenHandle::ApplyTarget(const void* target) const {
    WithRecord([target](auto& record) { record.target = target; });
}

void TweenHandle::ApplyLink(const SceneObject& object) const {
    WithRecord([&object](auto& record) {
        // Keeping the id instead of a pointer lets the service ask later whether the object still
        // exists.
        record.link = object.Id();
        record.linked = true;
    });
}

void TweenHandle::ApplyCallback(Event event, std::function<void()> callback) const {
    WithRecord([&](auto& record) {
        // Allocated on first use, so callbacks stays null for a tween that has none. Setting the
        // same event twice replaces the earlier callback.
        if (!record.callbacks)
            record.callbacks = std::make_unique<TweenService::Callbacks>();
        TweenService::Callbacks& callbacks = *record.callbacks;
        switch (event) {
            case Event::Start:
                callbacks.onStart = std::move(callback);
                break;
            case Event::Update:
                callbacks.onUpdate = std::move(callback);
                break;
            case Event::StepComplete:
                callbacks.onStepComplete = std::move(callback);
                break;
            case Event::Complete:
                callbacks.onComplete = std::move(callback);
                break;
            case Event::Kill:
                callbacks.onKill = std::move(callback);
                break;
        }
    });
}

void TweenHandle::ApplyCompletionWake(std::function<void()> wake) const {
    WithRecord([&](auto& record) {
        if (!record.callbacks)
            record.callbacks = std::make_unique<TweenService::Callbacks>();
        // Wakes add up instead of replacing each other, so several waiters can share one tween.
        record.callbacks->completionWakes.push_back(std::move(wake));
    });
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The end is read before placing, and the tween's own delay is added on top: after 2 s of
    // timeline, a tween with a 0.5 s delay is placed at 2.5.
    if (SequenceDriver* timeline = service_ ? service_->FindSequence(id_) : nullptr) {
        Insert(timeline->Duration(), tween);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (SequenceDriver* timeline = service_ ? service_->FindSequence(id_) : nullptr) {
        Insert(timeline->LastPlacement(), tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    // An id only has meaning within its own service, so a tween of another service is ignored.
    if (service_ && tween.service_ == service_)
        service_->PlaceInSequence(id_, atTime, tween.id_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceDriver* timeline = Editable()) {
        timeline->AddInterval(std::max(0.0f, seconds));
        // Without this copy the sequence would still play to its old length.
        service_->Find(id_)->duration = timeline->Duration();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceDriver* timeline = Editable())
        InsertCallback(timeline->Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (SequenceDriver* timeline = Editable()) {
        timeline->PlaceCallback(std::max(0.0f, atTime), std::move(callback));
        service_->Find(id_)->duration = timeline->Duration();
    }
    return *this;
}

SequenceDriver* Sequence::Editable() const {
    if (!service_)
        return nullptr;
    SequenceDriver* timeline = service_->FindSequence(id_);
    const auto* record = service_->Find(id_);
    // A timeline that was found implies a record, so the dereference is guarded by the first test.
    // A nested sequence is closed because its parent took over its length when placing it.
    return timeline && !record->begun && !record->nested ? timeline : nullptr;
}

}  // namespace platform
