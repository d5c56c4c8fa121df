#pragma once
// Position, rotation and scale of a game object, and its place among its siblings. World values are
// cached: a change marks the object and everything below it stale, and a read of a fresh one is a load.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const { return World().position; }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    void Translate(const Vector3& v, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target) { LookAt(target->position()); }

    Vector3 TransformPoint(const Vector3& p) const {
        const WorldState& w = World();
        return w.position + w.axisX * p.x + w.axisY * p.y + w.axisZ * p.z;
    }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const {
        const WorldState& w = World();
        return w.axisX * v.x + w.axisY * v.y + w.axisZ * v.z;
    }
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its place in the world; otherwise its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // "A/B/C" below this transform, active or not; nullptr when absent.
    Transform* Find(const std::string& path) const;
    // Path from the root, "Root/A/B".
    std::string Path() const;

    // Grows whenever the world values may have changed since the last read (a change of this
    // transform or of an ancestor); lets other systems notice moves.
    uint64_t version() const { return World().version; }

protected:
    // For transforms that derive extra state (UI layout).
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Player;
    // World values, worked out from the parent's on the first read after a change.
    struct WorldState {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        // The local axes in the world, scale included: the linear part of localToWorldMatrix.
        Vector3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
        uint64_t version = 0;
    };
    // How much of the cached world values is out of date. A move changes no rotation, axes or
    // scale below it, so after one only the positions are worked out again.
    enum class Stale : uint8_t { None, Position, All };
    const WorldState& World() const {
        if (stale_ != Stale::None) Refresh();
        return world_;
    }
    void Refresh() const;
    // Marks this transform and everything below it stale to at least `level`. A transform's
    // children are always at least as stale as it, so the walk stops at one that already is.
    void MarkStale(Stale level);
    void Touch(Stale level = Stale::All);
    void DetachFromParent();
    // After a change of the local rotation or scale.
    void NotePlain();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldState world_;
    mutable Stale stale_ = Stale::All;
    // Unturned and unscaled: only the local position sets it apart from its parent.
    bool plain_ = true;
};

}  // namespace eng
