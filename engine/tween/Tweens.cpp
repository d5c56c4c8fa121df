/*
 * Builds tweens for game code and hands them to TweenManager, which steps them. A core holds a
 * getter, a setter and a goal; Startup reads the getter and fixes both ends, and Apply turns an
 * eased position and a cycle number into a value for the setter. ValueMath supplies the arithmetic
 * for each value type, while Euler rotations and paths have cores of their own. The transform
 * functions reject a null transform, fill a core and pass it to Track, which sets duration and
 * target, registers the core and returns the handle; sequences are registered without Track.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// How each kind of value is blended, offset for relative tweens, and carried on by incremental loops.
template <class T>
struct ValueMath {
    // t is not clamped, so an ease that overshoots goes past the end: from 0 to 10, t = 1.1 gives
    // 11.
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    // Shifts a blended value by the whole distance once per finished loop: from 0 to 10, v = 5 in
    // cycle 2 becomes 5 + 10 * 2 = 25.
    static T Carry(const T& v, const T& start, const T& end, int64_t loops) {
        return v + (end - start) * static_cast<float>(loops);
    }
};

template <>
struct ValueMath<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Carry(const Color& v, const Color& start, const Color& end, int64_t loops) {
        float n = static_cast<float>(loops);
        return {v.r + (end.r - start.r) * n, v.g + (end.g - start.g) * n, v.b + (end.b - start.b) * n,
                v.a + (end.a - start.a) * n};
    }
};

// Orientations combine by multiplication, which depends on order: the start has to stay on the
// left of a relative offset, or the tween ends in another rotation.
template <>
struct ValueMath<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // Rotations restart each loop.
    static Quaternion Carry(const Quaternion& v, const Quaternion&, const Quaternion&, int64_t) { return v; }
};

// The general core for one value of type T. Either function may be empty: without a getter the
// tween starts from T{}, and without a setter the value is dropped.
template <class T>
class TweenerCore : public detail::TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue{};
    std::function<T()> endAtStart;  // when set, the end is worked out as the tween starts

protected:
    // Fixes both ends for the whole run. relative is read here, not when the core is made: start 3
    // and end 5 run to 8 when it is set and to 5 when it is not.
    void Startup() override {
        start_ = getter ? getter() : T{};
        T end = endAtStart ? endAtStart() : endValue;
        end_ = relative ? ValueMath<T>::Add(start_, end) : end;
    }
    // Each value is blended from the stored ends, not from the last one written, so rounding does
    // not build up and a change made to the value from outside is overwritten by the next step.
    void Apply(float eased, int64_t cycle, bool) override {
        T v = ValueMath<T>::Lerp(start_, end_, eased);
        if (loopType == LoopType::Incremental && cycle > 0) v = ValueMath<T>::Carry(v, start_, end_, cycle);
        if (setter) setter(v);
    }

private:
    T start_{}, end_{};
};

// Rotation to Euler angles: the short way between orientations, or, relative, by adding angles.
class RotateCore : public detail::TweenCore {
public:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Vector3 euler;

protected:
    // The start is kept in both forms because Apply blends quaternions for an absolute turn and
    // adds angles for a relative one.
    void Startup() override {
        startRotation_ = getter();
        startEuler_ = startRotation_.eulerAngles();
        endRotation_ = Quaternion::Euler(euler);
    }
    void Apply(float eased, int64_t cycle, bool) override {
        // An absolute turn does not use cycle, so an incremental loop begins again at
        // startRotation_.
        if (!relative) {
            setter(Quaternion::SlerpUnclamped(startRotation_, endRotation_, eased));
            return;
        }
        // Angles are added as plain numbers, since a quaternion end could not tell a full turn
        // from none: from 30 degrees with euler 360, eased 0.5 gives 210, and in incremental cycle
        // 1 it gives 30 + 360 * 1.5 = 570.
        float turns = eased + (loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f);
        setter(Quaternion::Euler(startEuler_ + euler * turns));
    }

private:
    Quaternion startRotation_, endRotation_;
    Vector3 startEuler_;
};

// Moves a position along a TweenPath. Getter and setter are called unchecked, so both must be set
// before the core starts.
class PathCore : public detail::TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

protected:
    // The path can only be built now, as its first point is wherever the getter stands when the
    // tween starts.
    void Startup() override {
        Vector3 from = getter();
        std::vector<Vector3> points{from};
        // Relative waypoints are offsets from the start, not from the waypoint before: from x = 1,
        // offsets 2 and 4 give 3 and 5.
        for (const Vector3& p : waypoints)
            points.push_back(relative ? from + p : p);
        path_ = TweenPath(type, std::move(points), resolution);
    }
    void Apply(float eased, int64_t cycle, bool) override {
        Vector3 p = path_.Evaluate(eased);
        // Each finished loop shifts the path by its last point minus its first, so the next loop
        // goes on where the last one ended: with x running 1, 3, 5, cycle 2 is moved by 4 * 2 = 8.
        if (loopType == LoopType::Incremental && cycle > 0 && !path_.points().empty())
            p += (path_.points().back() - path_.points().front()) * static_cast<float>(cycle);
        setter(p);
    }

private:
    TweenPath path_;
};

// The last step for every core but a sequence. The fields are filled in before Add, because the
// manager keys tweens by target.
Tween Track(std::shared_ptr<detail::TweenCore> core, float duration, Object* target) {
    // A negative duration becomes 0. With 0.0f as the first argument a NaN does too, since
    // std::max returns the first unless it is less than the second.
    core->duration = std::max(0.0f, duration);
    core->target = Ref<Object>(target);
    core->key = target;
    core->subject = core->target;
    // Records that there was a target at all, which an empty reference alone could not tell from a
    // target that has since been destroyed.
    core->hasSubject = target != nullptr;
    TweenManager::Get().Add(core);
    return Tween(std::move(core));
}

// Callers that pass lambdas must name T, because it cannot be deduced from a lambda through
// std::function.
template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                  Object* target) {
    auto core = std::make_shared<TweenerCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    return Track(std::move(core), duration, target);
}

// Logs a null transform under the name of the call. Callers then return an empty Tween, and
// nothing is registered.
bool Present(const Transform* t, const char* what) {
    if (t) return true;
    Log::Error(std::string(what) + " asked for a missing transform");
    return false;
}

// The lambdas hold the bare pointer t. Passing t as the target as well is what ties the tween to
// the transform's life, so the two must stay the same object.
Tween Move(Transform* t, const Vector3& to, float duration, bool local) {
    if (!Present(t, local ? "DOLocalMove" : "DOMove")) return {};
    if (local)
        return MakeTweener<Vector3>([t] { return t->localPosition(); },
                                    [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration, t);
    return MakeTweener<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                                duration, t);
}

// One axis only, so that tweens of the other axes (or scripts moving them) are left alone.
Tween MoveAxis(Transform* t, int axis, float to, float duration, bool local) {
    if (!Present(t, local ? "DOLocalMove" : "DOMove")) return {};
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    return MakeTweener<float>([get, axis] { return get()[axis]; },
                              [t, get, axis, local](float v) {
                                  // The whole position is read again at every step and written
                                  // back with one component changed; a copy taken at the start
                                  // would undo movement on the other axes.
                                  Vector3 p = get();
                                  p[axis] = v;
                                  local ? t->SetLocalPosition(p) : t->SetPosition(p);
                              },
                              to, duration, t);
}

// Reads and rewrites the whole scale at each step, as MoveAxis does with the position, so tweens
// of different axes can run together.
Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
    if (!Present(t, "DOScale")) return {};
    return MakeTweener<float>([t, axis] { return t->localScale()[axis]; },
                              [t, axis](float v) {
                                  Vector3 s = t->localScale();
                                  s[axis] = v;
                                  t->SetLocalScale(s);
                              },
                              to, duration, t);
}

// The local flag picks which rotation is read and written. Getter and setter must use the same
// space, or the turn would start from the wrong orientation.
Tween Rotate(Transform* t, const Vector3& euler, float duration, bool local) {
    if (!Present(t, local ? "DOLocalRotate" : "DORotate")) return {};
    auto core = std::make_shared<RotateCore>();
    if (local) {
        core->getter = [t] { return t->localRotation(); };
        core->setter = [t](Quaternion q) { t->SetLocalRotation(q); };
    } else {
        core->getter = [t] { return t->rotation(); };
        core->setter = [t](Quaternion q) { t->SetRotation(q); };
    }
    core->euler = euler;
    return Track(std::move(core), duration, t);
}

// With local set, the waypoints are taken in the parent's space, like the position that starts the
// path.
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution,
           bool local) {
    if (!Present(t, local ? "DOLocalPath" : "DOPath")) return {};
    auto core = std::make_shared<PathCore>();
    if (local) {
        core->getter = [t] { return t->localPosition(); };
        core->setter = [t](Vector3 v) { t->SetLocalPosition(v); };
    } else {
        core->getter = [t] { return t->position(); };
        core->setter = [t](Vector3 v) { t->SetPosition(v); };
    }
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = resolution;
    return Track(std::move(core), duration, t);
}

}  // namespace

namespace detail {
// These overloads are the plain functions behind the To template in the header; they keep the
// cores and ValueMath private to this source file.
Tween MakeTo(std::function<float()> g, std::function<void(float)> s, float end, float d, Object* target) {
    return MakeTweener<float>(std::move(g), std::move(s), end, d, target);
}
Tween MakeTo(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d,
             Object* target) {
    return MakeTweener<Vector2>(std::move(g), std::move(s), end, d, target);
}
Tween MakeTo(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d,
             Object* target) {
    return MakeTweener<Vector3>(std::move(g), std::move(s), end, d, target);
}
Tween MakeTo(std::function<Color()> g, std::function<void(Color)> s, Color end, float d, Object* target) {
    return MakeTweener<Color>(std::move(g), std::move(s), end, d, target);
}
Tween MakeTo(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion end, float d,
             Object* target) {
    return MakeTweener<Quaternion>(std::move(g), std::move(s), end, d, target);
}
}  // namespace detail

namespace Tweens {

// The getter just returns the fixed start. If the tween is made relative, to counts as an offset:
// from 2 with to 5, it ends at 7.
Tween Value(float from, float to, float duration, std::function<void(float)> setter, Object* target) {
    return MakeTweener<float>([from] { return from; }, std::move(setter), to, duration, target);
}

// The wait is the tween's duration and fn its completion callback. There is no target, so no
// object's destruction ends the wait, and whatever fn captures must live until then.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::CallbackCore>();
    core->ease = Ease::Linear;
    core->ignoreTimeScale = ignoreTimeScale;
    core->onComplete = std::move(fn);
    return Track(std::move(core), seconds, nullptr);
}

// A sequence is registered directly, since it has no duration or target of its own to set here.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Get().Add(core);
    return Sequence(std::move(core));
}

Tween DOMove(Transform* t, const Vector3& to, float d) {
    return Move(t, to, d, false);
}
// The axis number indexes the vector: 0 is x, 1 is y and 2 is z, here and in the scale functions.
Tween DOMoveX(Transform* t, float to, float d) {
    return MoveAxis(t, 0, to, d, false);
}
Tween DOMoveY(Transform* t, float to, float d) {
    return MoveAxis(t, 1, to, d, false);
}
Tween DOMoveZ(Transform* t, float to, float d) {
    return MoveAxis(t, 2, to, d, false);
}
Tween DOLocalMove(Transform* t, const Vector3& to, float d) {
    return Move(t, to, d, true);
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
    return MoveAxis(t, 0, to, d, true);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    return MoveAxis(t, 1, to, d, true);
}
Tween DOLocalMoveZ(Transform* t, float to, float d) {
    return MoveAxis(t, 2, to, d, true);
}

Tween DOScale(Transform* t, const Vector3& to, float d) {
    if (!Present(t, "DOScale")) return {};
    return MakeTweener<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
                                d, t);
}
Tween DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vector3(to, to, to), d);
}
Tween DOScaleX(Transform* t, float to, float d) {
    return ScaleAxis(t, 0, to, d);
}
Tween DOScaleY(Transform* t, float to, float d) {
    return ScaleAxis(t, 1, to, d);
}
Tween DOScaleZ(Transform* t, float to, float d) {
    return ScaleAxis(t, 2, to, d);
}

Tween DORotate(Transform* t, const Vector3& euler, float d) {
    return Rotate(t, euler, d, false);
}
Tween DOLocalRotate(Transform* t, const Vector3& euler, float d) {
    return Rotate(t, euler, d, true);
}

// Uses the general quaternion core, not RotateCore, so a relative tween multiplies rotations
// instead of adding angles and cannot make a full turn.
Tween DORotateQuaternion(Transform* t, const Quaternion& to, float d) {
    if (!Present(t, "DORotateQuaternion")) return {};
    return MakeTweener<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                                   to, d, t);
}

Tween DOLookAt(Transform* t, const Vector3& towards, float d, const Vector3& up) {
    if (!Present(t, "DOLookAt")) return {};
    auto core = std::make_shared<TweenerCore<Quaternion>>();
    core->getter = [t] { return t->rotation(); };
    core->setter = [t](Quaternion q) { t->SetRotation(q); };
    // The direction depends on where the transform stands, which may change before the tween
    // starts, so the end is worked out in Startup and not here.
    core->endAtStart = [t, towards, up] {
        Vector3 dir = towards - t->position();
        // A point closer than about 1e-6 units gives no usable direction; the present rotation is
        // then the end, and the transform does not turn.
        return dir.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up) : t->rotation();
    };
    return Track(std::move(core), d, t);
}

Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Path(t, std::move(waypoints), d, type, resolution, false);
}
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Path(t, std::move(waypoints), d, type, resolution, true);
}

int Kill(const Object* target, bool complete) {
    return TweenManager::Get().Kill(target, complete);
}
int KillById(const std::string& id, bool complete) {
    return TweenManager::Get().KillById(id, complete);
}
int KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}
// Paused and waiting tweens count too, so true does not mean that the target is moving now.
bool IsTweening(const Object* target) {
    return TweenManager::Get().CountOf(target) > 0;
}
int TweensOf(const Object* target) {
    return TweenManager::Get().CountOf(target);
}

}  // namespace Tweens
}  // namespace eng
