#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/Fields.h"

namespace mudtruck {

// One point of a curve: the value at a time.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;

    void Visit(platform::FieldVisitor& v) { FIELDS(v, time, value); }
};

// A curve through its keys, kept in time order. Between keys it is either a straight line or a
// smooth cubic that never overshoots its neighbouring keys; beyond the ends it holds the value
// of the nearest end key.
class AnimationCurve {
public:
    enum class Interpolation { Smooth, Linear };

    Interpolation interpolation = Interpolation::Smooth;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts a key in time order (replacing one at the same time) and returns its index.
    int AddKey(float time, float value);
    // Replaces key `index` and returns its new index after re-sorting.
    int MoveKey(int index, Keyframe key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    void Visit(platform::FieldVisitor& v) {
        platform::Field(v, "interpolation", interpolation);
        platform::Field(v, "keys", keys_);
    }

private:
    // Slope of the smooth curve at key `index`, limited so the segment stays monotone.
    float Tangent(size_t index) const;
    float Slope(size_t from) const;
    int Insert(Keyframe key);

    std::vector<Keyframe> keys_;
};

}  // namespace mudtruck
