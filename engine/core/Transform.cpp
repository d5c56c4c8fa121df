/*
 * Turns local position, rotation and scale into cached world values and keeps the parent and child
 * links. Setters store a local value and call Touch, which marks this transform and its
 * descendants stale. The work waits for a read through World, which calls Refresh and so brings
 * stale ancestors up to date first. World-space setters convert to local values and take the same
 * path, while SetParent writes the local fields directly and touches once.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace eng {
namespace {
uint64_t gTransformVersion = 0;
}

Transform::~Transform() = default;

void Transform::Touch(Stale level) {
    MarkStale(level);
    OnTransformChanged();
}

void Transform::MarkStale(Stale level) {
    if (stale_ >= level) return;
    stale_ = level;
    for (Transform* c : children_) c->MarkStale(level);
}

// parent_->World() refreshes stale ancestors first, so the position can use the parent's axes,
// which include its scale: an unturned parent at x = 10 with scale 2 and a local x of 3 give 10 +
// 2 * 3 = 16.
void Transform::Refresh() const {
    WorldState& w = world_;
    const WorldState* p = parent_ ? &parent_->World() : nullptr;
    if (p)
        w.position = p->position + p->axisX * localPosition_.x + p->axisY * localPosition_.y +
                     p->axisZ * localPosition_.z;
    else
        w.position = localPosition_;
    // At Stale::Position the cached axes, rotation and scale still hold, since a turn or scaling
    // above would have marked All.
    if (stale_ == Stale::All) {
        Vector3 ax = localRotation_ * Vector3{localScale_.x, 0, 0};
        Vector3 ay = localRotation_ * Vector3{0, localScale_.y, 0};
        Vector3 az = localRotation_ * Vector3{0, 0, localScale_.z};
        if (p) {
            w.rotation = (p->rotation * localRotation_).normalized();
            // A turned child of an unevenly scaled parent is sheared; the axes hold that, while
            // this product of the scales does not.
            w.scale = Vector3::Scale(localScale_, p->scale);
            auto toWorld = [p](const Vector3& v) { return p->axisX * v.x + p->axisY * v.y + p->axisZ * v.z; };
            w.axisX = toWorld(ax);
            w.axisY = toWorld(ay);
            w.axisZ = toWorld(az);
        } else {
            w.rotation = localRotation_;
            w.scale = localScale_;
            w.axisX = ax;
            w.axisY = ay;
            w.axisZ = az;
        }
    }
    // One counter serves all transforms and is raised on the refresh, not on the change, so
    // several changes between two reads count once.
    w.version = ++gTransformVersion;
    stale_ = Stale::None;
}

void Transform::NotePlain() {
    const Quaternion& q = localRotation_;
    plain_ = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1 && localScale_ == Vector3::one();
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (!p.IsFinite()) {
        Log::Warning("ignored a non-finite position for " + name());
        return;
    }
    localPosition_ = p;
    Touch(Stale::Position);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!q.IsFinite()) {
        Log::Warning("ignored a non-finite rotation for " + name());
        return;
    }
    // The physics writes every body's rotation back each step, unchanged for a body that did not
    // turn: then only the positions are marked, which still counts as a change for the version.
    Quaternion n = q.normalized();
    bool same = std::memcmp(&n, &localRotation_, sizeof n) == 0;  // bit for bit, zero signs too
    localRotation_ = n;
    NotePlain();
    Touch(same ? Stale::Position : Stale::All);
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!s.IsFinite()) return;
    localScale_ = s;
    NotePlain();
    Touch();
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Works from the root down: the parent's recursion runs first, then this transform's position,
// rotation and scale are undone in that order. Unturned, with local x 1 and scale 2, a
// parent-space x of 7 becomes (7 - 1) / 2 = 3. An axis of zero scale gives 0 instead of a division
// by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 v = inParent - localPosition_;
    // Turning by the identity and dividing by one leave every finite non-zero component as it is,
    // bit for bit (only a zero's sign could change), so a plain holder (a road segment) is a subtraction.
    bool nonZero = v.x != 0 && v.y != 0 && v.z != 0;
    if (plain_ && nonZero && std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z) < HUGE_VALF) return v;
    v = Quaternion::Inverse(localRotation_) * v;
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(r.x, localScale_.x), safe(r.y, localScale_.y), safe(r.z, localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const WorldState& w = World();
    Matrix4x4 m;
    const Vector3* cols[] = {&w.axisX, &w.axisY, &w.axisZ, &w.position};
    for (int c = 0; c < 4; ++c) {
        m.m[c][0] = cols[c]->x;
        m.m[c][1] = cols[c]->y;
        m.m[c][2] = cols[c]->z;
        m.m[c][3] = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// Space::Self turns v by the world rotation but does not scale it, so a step of 1 stays 1 unit
// long under any scale.
void Transform::Translate(const Vector3& v, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

// The new turn goes on the right to act about the object's own axes, on the left to act about the
// world's.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    GameObject::ActivityChanged();
}

// Null makes this a root. World values and activity are read before the detach, because afterwards
// they would come from the new place.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("cannot parent " + name() + " under its own child");
        return;
    }
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        GameObject::ActivityChanged();
    } else {
        // A new root joins the scene of the object being built or the active one.
        go->sceneHandle_ = Player::Get().SceneForNewObjects()->handle;
    }
    // The fields are written directly so that the one Touch below notifies once. A world scale of
    // 2 under a parent of scale 4 gives a local 0.5.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        NotePlain();
    }
    // Needed in both cases: the reads above left this transform fresh, while its world values now
    // depend on another parent, which may itself be stale.
    Touch();
    if (go->activeInHierarchy() != wasActive) Player::Get().SetActiveRecursive(go, wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after the removal: among 4 children, 4 is clamped to 3, the last place.
// SetAsLastSibling relies on this.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    GameObject::StructureChanged();
    OnTransformChanged();  // the world place stays
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Each step takes the first child of that name and does not go back: with two children named A,
// "A/B" gives nullptr when only the second has a B.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

}  // namespace eng
