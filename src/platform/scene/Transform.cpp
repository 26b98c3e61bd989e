/*
 * Keeps each node's local position, rotation and scale, and derives world values from them through
 * the chain of parents. Setters change only local values and call MarkDirty, which flags the
 * subtree; the world matrix is rebuilt when next read. Reading clears the subtreeFresh_ flags up
 * the chain, which lets the next change spread again, so any new way of reading cached world state
 * must call Unfresh too. Reparenting keeps parent_ and the sibling lists in step, with the scene's
 * roots_ serving as the list for nodes without a parent.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Kept at unit length because the conversion to a matrix assumes it; otherwise the rotation
    // would also scale.
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuaternion(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    // World positions are stored relative to the parent: under an unrotated parent at (10,0,0)
    // with scale 2, world (14,0,0) becomes local (2,0,0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    // Composed from quaternions up the chain rather than read from the world matrix, where scale
    // is mixed in. It is not cached, so the cost grows with depth.
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    // Undoes the parent's turn first: with the parent at yaw 90 and a wanted world yaw of 120, the
    // local yaw becomes 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuaternion(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    // A product per axis that ignores rotation, so it is only approximate when a rotated child
    // sits under a non-uniformly scaled parent.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays
    // unchanged.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::Rotate(glm::vec3 localEulerDegrees) {
    // Multiplying on the right turns the node about its own axes rather than its parent's.
    SetLocalRotation(localRotation_ * QuaternionFromEuler(localEulerDegrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, yaw 90 and position
        // (0,0,5), the point (1,0,0) goes to (2,0,0), (0,0,-2) and finally (0,0,3).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
        // The matrix is now in use, so a later change here or in an ancestor must mark this node
        // again.
        Unfresh();
    }
    return world_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    // Undoes rotation only, so the vector keeps its length whatever the scale.
    return glm::inverse(Rotation()) * world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses the node itself and its descendants as parents, since a cycle would make the walks
    // up the chain endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    // Must come before parent_ changes, because SiblingList picks the list through parent_.
    LeaveSiblings();
    Reattach(parent, worldPositionStays);
}

void Transform::DetachChildren(bool worldPositionStays) {
    // Emptied in one go, so Reattach, which expects the node to have left its old list, needs no
    // search per child.
    const std::vector<Transform*> children = std::move(children_);
    children_.clear();
    for (Transform* child : children) {
        // One that a callback of an earlier one has moved elsewhere already stays where it went.
        if (child->parent_ == this)
            child->Reattach(nullptr, worldPositionStays);
    }
}

void Transform::Reattach(Transform* parent, bool worldPositionStays) {
    // The world placement has to be read while the old parent is still in place.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    parent_ = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // Dividing by the absolute scale and restoring the sign handles mirrored parents: world
        // scale 6 under -2 gives -3. The lower bound avoids division by zero, and a parent axis of
        // 0 yields 0.
        localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    // Done before the active state is refreshed, so callbacks triggered there see the new
    // placement.
    MarkDirty();
    owner_.RefreshActiveInHierarchy();
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->parent_)
        node = node->parent_;
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    LeaveSiblings();
    // The index counts positions after the node has been taken out: in [A,B,C], moving A to 1
    // gives [B,A,C]. Negative values go to the front and large ones to the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& children = node->children_;
        // Takes the first child of that name at each step and never backtracks: if two children
        // are called "A" and only the second has "B", "A/B" gives null. An empty path returns the
        // node itself.
        auto found = std::find_if(children.begin(), children.end(),
                                  [&](const Transform* child) { return child->owner_.Name() == name; });
        if (found == children.end())
            return nullptr;
        node = *found;
    }
    return const_cast<Transform*>(node);
}

uint64_t Transform::Version() const {
    // Asking for the version counts as a read; otherwise the next MarkDirty could return early and
    // the caller would miss a change.
    Unfresh();
    return version_;
}

void Transform::MarkDirty() {
    // A fresh subtree is already dirty throughout and unread since. Setting position, rotation and
    // scale in a row therefore walks the children once and raises version_ by one, not three.
    if (subtreeFresh_)
        return;
    worldDirty_ = true;
    ++version_;
    for (Transform* child : children_)
        child->MarkDirty();
    subtreeFresh_ = true;
}

void Transform::Unfresh() const {
    // A fresh node's parents can only be fresh if it is, so the walk stops at the first one that is not.
    for (const Transform* node = this; node && node->subtreeFresh_; node = node->parent_)
        node->subtreeFresh_ = false;
}

void Transform::LeaveSiblings() {
    // From the back: a new object leaves the top level right after joining it, at its end.
    std::vector<Transform*>& siblings = SiblingList();
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    // A node may be absent, as when DetachChildren has already emptied the list. For a reverse
    // iterator, next(found).base() is the forward iterator to the same element.
    if (found != siblings.rend())
        siblings.erase(std::next(found).base());
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : owner_.GetScene().roots_;
}

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // Roll about Z applies first, then pitch about X, then yaw about Y.
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuaternion(glm::quat q) {
    // Inverse of Y * X * Z: read pitch from the rotated forward axis, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the value slightly past 1, for which asin would return NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a quarter degree of straight up or down, yaw and roll turn about the same
        // axis, so roll is fixed at 0 and yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    auto wrap = [](float angle) {
        const float degrees = glm::degrees(angle);
        // Negative angles move up a full turn, so -30 is reported as 330.
        return degrees < 0 ? degrees + 360.0f : degrees;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    // The direction must not be zero, which LookAt checks beforehand. Forward maps to +Z, so
    // (0,0,1) with up (0,1,0) gives no rotation.
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along up: any perpendicular right axis will do.
        right = glm::cross(std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), forward);
    }
    right = glm::normalize(right);
    // The given up need not be perpendicular to forward; this recomputed axis is, as a rotation
    // matrix requires.
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace platform
