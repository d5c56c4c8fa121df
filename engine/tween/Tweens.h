#pragma once
// Making tweens: a generic tween of any value through a getter and a setter, transform tweens
// (move, scale, rotate, paths), delayed calls and sequences, and control by target.
// Transform tweens are keyed by their transform; every tween counts scaled game time unless
// SetUpdate(true) is asked for (delayed calls: see DelayedCall).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;
class Transform;

namespace detail {
Tween MakeTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
             Object* target);
Tween MakeTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
             float duration, Object* target);
Tween MakeTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
             float duration, Object* target);
Tween MakeTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration,
             Object* target);
Tween MakeTo(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
             float duration, Object* target);
}  // namespace detail

namespace Tweens {

// Tweens whatever the getter reads (once, as the tween starts) to endValue, writing every step
// through the setter. T is float, Vector2, Vector3, Color or Quaternion (which turns the short way).
// With a target the tween is keyed by it and stops, without a call, once it is destroyed.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T endValue, float duration, Object* target = nullptr) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>,
                  "tweens run float, Vector2, Vector3, Color or Quaternion values");
    return detail::MakeTo(std::move(getter), std::move(setter), endValue, duration, target);
}

// A float from `from` to `to`, handed to the setter every step.
Tween Value(float from, float to, float duration, std::function<void(float)> setter,
            Object* target = nullptr);

// Calls fn once after `seconds`. By default counted in real time (ignoreTimeScale = true), so the
// game's time scale neither slows nor stops it; pass false for scaled game time. Killable like any
// tween; Kill(true) runs fn at once.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

// An empty sequence to append to; it plays from the next frame.
Sequence NewSequence();

// World position.
Tween DOMove(Transform* transform, const Vector3& to, float duration);
Tween DOMoveX(Transform* transform, float to, float duration);
Tween DOMoveY(Transform* transform, float to, float duration);
Tween DOMoveZ(Transform* transform, float to, float duration);
// Position in the parent's space.
Tween DOLocalMove(Transform* transform, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform* transform, float to, float duration);
Tween DOLocalMoveY(Transform* transform, float to, float duration);
Tween DOLocalMoveZ(Transform* transform, float to, float duration);
// Local scale.
Tween DOScale(Transform* transform, const Vector3& to, float duration);
Tween DOScale(Transform* transform, float to, float duration);
Tween DOScaleX(Transform* transform, float to, float duration);
Tween DOScaleY(Transform* transform, float to, float duration);
Tween DOScaleZ(Transform* transform, float to, float duration);
// Rotation to Euler angles (degrees): the short way round; relative, the angles are added (so 360
// turns once).
Tween DORotate(Transform* transform, const Vector3& euler, float duration);
Tween DOLocalRotate(Transform* transform, const Vector3& euler, float duration);
Tween DORotateQuaternion(Transform* transform, const Quaternion& to, float duration);
// Turns the forward axis towards a world point (as seen from where the transform is when it starts).
Tween DOLookAt(Transform* transform, const Vector3& towards, float duration,
               const Vector3& up = Vector3::up());
// Moves from where the transform is through the waypoints, at constant speed along the path.
// resolution: samples per segment for measuring a curved path.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
             PathType type = PathType::Linear, int resolution = 10);
Tween DOLocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);

// Kill by target (tweens inside sequences go with their sequence); each returns how many ended.
int Kill(const Object* target, bool complete = false);
int KillById(const std::string& id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
int TweensOf(const Object* target);

}  // namespace Tweens
}  // namespace eng
