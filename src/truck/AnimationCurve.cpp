/*
 * Stores a curve as sorted keys and evaluates it between them. The constructor, AddKey and MoveKey
 * all go through Insert, which keeps times in rising order without duplicates; Evaluate relies on
 * this to find the segment and to divide by its width.
 */
#include "truck/AnimationCurve.h"

#include <algorithm>

namespace mudtruck {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        Insert(key);
    }
}

int AnimationCurve::AddKey(float time, float value) {
    return Insert({time, value});
}

// A bad index returns -1 and changes nothing. Moving a key onto the time of another replaces that
// one, so the curve becomes one key shorter.
int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) {
        return -1;
    }
    keys_.erase(keys_.begin() + index);
    return Insert(key);
}

int AnimationCurve::Insert(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

// Needs a key after `from`.
float AnimationCurve::Slope(size_t from) const {
    const Keyframe& a = keys_[from];
    const Keyframe& b = keys_[from + 1];
    return (b.value - a.value) / (b.time - a.time);
}

// Fritsch–Carlson tangents: the cubic keeps to the range of the two keys it joins.
float AnimationCurve::Tangent(size_t index) const {
    if (index == 0) {
        return Slope(0);
    }
    if (index + 1 == keys_.size()) {
        return Slope(index - 1);
    }
    const float before = Slope(index - 1);
    const float after = Slope(index);
    // Slopes of opposite sign mean a peak or a dip, and a zero slope a flat stretch; a level
    // tangent keeps the curve from passing the key's value. It also avoids dividing by zero below.
    if (before * after <= 0.0f) {
        return 0.0f;
    }
    // The harmonic mean leans to the gentler slope: 1 and 3 give 1.5, not 2.
    return 2.0f / (1.0f / before + 1.0f / after);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Finds the first key later than `time`. With keys at 0, 2 and 5, time 2 finds the key at 5,
    // so `i` is 1 and `s` is 0. The end checks above ensure that both neighbours exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float width = b.time - a.time;
    const float s = (time - a.time) / width;
    if (interpolation == Interpolation::Linear) {
        return a.value + (b.value - a.value) * s;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while `s` runs from 0 to 1, hence the factor `width`. For keys
    // (0, 0) and (2, 4) at time 1 this gives 0.5 + 2 - 0.5 = 2, the same as the straight line.
    return h00 * a.value + h10 * width * Tangent(i) + h01 * b.value + h11 * width * Tangent(i + 1);
}

}  // namespace mudtruck
