#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/assets/AssetsFwd.h"
#include "platform/mesh/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// What a collider looks like to the physics world, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: full edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const Mesh> mesh;
    bool convex = false;  // mesh: collide as its convex hull
};

// A collision volume attached to a scene object. It follows the object's placement and scale, takes
// part while it is enabled and its object is active, and is either solid or a trigger volume that
// reports OnTriggerEnter/Stay/Exit to the components of both objects. The heavy state lives in the
// PhysicsWorld; the component only describes the shape.
class Collider : public Component {
public:
    ~Collider() override;

    static void Fields(FieldList<Collider>& f);

    const ColliderShape& Shape() const { return shape_; }
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    glm::vec3 Center() const { return shape_.center; }
    void SetCenter(glm::vec3 center);

    // The body this collider moves with: the enabled Rigidbody of its own object, if it carries it.
    Rigidbody* AttachedRigidbody() const;
    // World-space bounding box as the physics world last placed it; empty (min > max) when it is not in the
    // world.
    void GetBounds(glm::vec3& min, glm::vec3& max) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape::Kind kind) { shape_.kind = kind; }
    // Subclasses edit the shape through this and announce the change.
    ColliderShape& EditShape() { return shape_; }
    void ShapeChanged();
    // The world this collider takes part in, or null while it does not.
    PhysicsWorld* World() const { return world_; }

private:
    friend class PhysicsWorld;

    ColliderShape shape_;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    PoolHandle handle_;  // the world's record of this collider while it takes part
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Kind::Box) {}
    static void Fields(FieldList<BoxCollider>& f);
    glm::vec3 Size() const { return Shape().size; }
    void SetSize(glm::vec3 size);
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}
    static void Fields(FieldList<SphereCollider>& f);
    float Radius() const { return Shape().radius; }
    void SetRadius(float radius);
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}
    static void Fields(FieldList<CapsuleCollider>& f);
    float Radius() const { return Shape().radius; }
    void SetRadius(float radius);
    float Height() const { return Shape().height; }
    void SetHeight(float height);
    // 0 = X, 1 = Y, 2 = Z axis of the object.
    int Direction() const { return Shape().direction; }
    void SetDirection(int axis);
};

// A collider shaped by a run-time mesh. Edits to the shared mesh are picked up at the next physics
// step, so a mesh rebuilt every frame collides with its latest shape. Concave meshes collide with
// convex shapes only (not with other concave meshes); a rigid body carrying one uses its convex hull.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Kind::Mesh) {}
    static void Fields(FieldList<MeshCollider>& f);
    const std::shared_ptr<const Mesh>& SharedMesh() const { return Shape().mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    bool Convex() const { return Shape().convex; }
    void SetConvex(bool convex);
};

}  // namespace platform
