/*
 * Provides the angle, rotation, interpolation and path helpers, built on a few primitives. Repeat
 * underlies the angle wrapping and PingPong, Clamp01 bounds most blend factors, and ShortestTo
 * picks the nearer of a quaternion's two signs. Degenerate input such as zero vectors, equal ends
 * or an empty path mostly gets a fixed answer before any division. The functions keep no state, so
 * they can be called in any order.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtx/spline.hpp>

namespace platform {

namespace {

constexpr glm::vec3 kAxisX{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAxisY{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kAxisZ{0.0f, 0.0f, 1.0f};

// Below this cos(pitch) (about 0.006 degrees from vertical) yaw and roll can no longer be told
// apart from float noise in the quaternion.
constexpr double kGimbalCos = 1e-4;

float WrapDegrees(float degrees) {
    return Repeat(degrees, 360.0f);
}

float Atan2Degrees(float y, float x) {
    return glm::degrees(std::atan2(y, x));
}

glm::quat ShortestTo(glm::quat from, glm::quat to) {
    // q and -q are the same rotation; a negative dot means blending towards to would go the long
    // way round.
    return glm::dot(from, to) < 0.0f ? -to : to;
}

// A place on the path: the segment from points[segment] to the next point, and the fraction u, 0
// to 1, along it.
struct PathPosition {
    std::size_t segment;
    float u;
};

float PathLength(const std::vector<glm::vec3>& points) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += glm::distance(points[i - 1], points[i]);
    }
    return total;
}

// Needs at least two points.
PathPosition LocateOnPath(const std::vector<glm::vec3>& points, float t) {
    const std::size_t segments = points.size() - 1;
    const float total = PathLength(points);
    // All points coincide, so lengths cannot guide the split and t is spread evenly by index. With
    // three points, t = 1 gives position 2; the min holds the segment at 1, leaving u = 1.
    if (total == 0.0f) {
        const float position = t * static_cast<float>(segments);
        const std::size_t segment = std::min(static_cast<std::size_t>(position), segments - 1);
        return {segment, position - static_cast<float>(segment)};
    }
    const float wanted = t * total;
    float start = 0.0f;
    std::size_t segment = 0;
    // Stops at the last segment even if rounding puts wanted beyond the total. For points at x =
    // 0, 1 and 4 with t = 0.5, wanted is 2: segment 0 ends at 1, so segment 1 is chosen with u =
    // (2 - 1) / 3.
    for (; segment + 1 < segments; ++segment) {
        const float length = glm::distance(points[segment], points[segment + 1]);
        if (wanted <= start + length) {
            break;
        }
        start += length;
    }
    const float length = glm::distance(points[segment], points[segment + 1]);
    // A zero-length segment from repeated points gives u = 0 instead of dividing by zero.
    return {segment, length > 0.0f ? Clamp01((wanted - start) / length) : 0.0f};
}

// Past either end the neighbour is mirrored, so the curve leaves the end heading at it.
glm::vec3 PathPoint(const std::vector<glm::vec3>& points, std::ptrdiff_t i) {
    const auto last = static_cast<std::ptrdiff_t>(points.size()) - 1;
    if (i < 0) {
        // Points starting at x = 0 and 1 get a neighbour at -1. Needs two points, as PointOnPath
        // ensures.
        return 2.0f * points[0] - points[1];
    }
    if (i > last) {
        return 2.0f * points.back() - points[points.size() - 2];
    }
    return points[static_cast<std::size_t>(i)];
}

}  // namespace

glm::quat Euler(float x, float y, float z) {
    // The rightmost factor acts first, so the order of this product sets the roll, pitch, yaw
    // order that EulerAngles must undo.
    return glm::angleAxis(y * kDeg2Rad, kAxisY) * glm::angleAxis(x * kDeg2Rad, kAxisX) *
           glm::angleAxis(z * kDeg2Rad, kAxisZ);
}

glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(glm::quat q) {
    // Double keeps the yaw/roll split meaningful closer to vertical.
    const glm::dquat d = glm::normalize(glm::dquat(q));
    const glm::dvec3 forward = d * glm::dvec3(0.0, 0.0, 1.0);
    const glm::dvec3 up = d * glm::dvec3(0.0, 1.0, 0.0);
    const glm::dvec3 right = d * glm::dvec3(1.0, 0.0, 0.0);
    // forward.y = -sin(pitch); right.y and up.y carry the roll scaled by cos(pitch).
    const double cosPitch = std::hypot(right.y, up.y);
    const bool gimbal = cosPitch < kGimbalCos;
    // Near vertical, pitch snaps to exactly 90 or -90, the latter returned as 270. Roll is then
    // fixed at 0 and yaw absorbs it: Euler(90, 30, 20) reads back as (90, 10, 0).
    const double pitch =
        gimbal ? (forward.y < 0.0 ? 90.0 : -90.0) : glm::degrees(std::atan2(-forward.y, cosPitch));
    const double roll = gimbal ? 0.0 : std::atan2(right.y, up.y);
    // Yaw from the right axis with the roll taken out: level and well conditioned at every
    // pitch, and consistent with whatever roll was chosen above.
    const glm::dvec3 levelRight = std::cos(roll) * right - std::sin(roll) * up;
    // Turning +X by yaw about Y gives (cos, 0, -sin), hence the negated z.
    const double yaw = glm::degrees(std::atan2(-levelRight.z, levelRight.x));
    return {WrapDegrees(static_cast<float>(pitch)), WrapDegrees(static_cast<float>(yaw)),
            WrapDegrees(static_cast<float>(glm::degrees(roll)))};
}

glm::vec3 Forward(glm::quat q) {
    return q * kAxisZ;
}

glm::vec3 Up(glm::quat q) {
    return q * kAxisY;
}

glm::vec3 Right(glm::quat q) {
    return q * kAxisX;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Covers the last step, so the result never overshoots: from 9 to 10 with a step of 3 gives
    // 10, while from 2 it gives 5.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative step, which passes the first comparison and would
    // divide by zero below.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistanceDelta / distance);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (std::abs(delta) <= maxDelta) {
        return target;
    }
    // Aims at current + delta instead of target to avoid a jump at the wrap. From 350 to 10 in
    // steps of 5 it returns 355, 360, 365, then target itself, 10.
    return MoveTowards(current, current + delta, maxDelta);
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    const glm::quat target = ShortestTo(from, to);
    // The step becomes a fraction of the whole turn: 30 degrees of a 90 degree gap is t = 1/3.
    return glm::normalize(glm::slerp(from, target, maxDegrees / angle));
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return glm::mix(a, b, t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Also works with a above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Clamp01(float value) {
    return glm::clamp(value, 0.0f, 1.0f);
}

float Clamp(float value, float lo, float hi) {
    return glm::clamp(value, lo, hi);
}

float PingPong(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // Folds a sawtooth of twice the length into a triangle: with length 3, t = 4 gives 3 - |4 - 3|
    // = 2.
    return length - std::abs(Repeat(t, length * 2.0f) - length);
}

float Repeat(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // glm::mod rounds the quotient down, so negatives wrap upwards: -30 over 360 gives 330.
    const float wrapped = glm::mod(t, length);
    // Tiny negative inputs round up to exactly length.
    return (wrapped >= length || wrapped < 0.0f) ? 0.0f : wrapped;
}

float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw 340 becomes -20; exactly 180 stays positive.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) {
        return 0.0f;
    }
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot does not.
    return Atan2Degrees(glm::length(glm::cross(from, to)), glm::dot(from, to));
}

float Angle(glm::quat a, glm::quat b) {
    const glm::quat d = glm::conjugate(a) * b;
    // The vector part and w hold the sine and cosine of half the angle. Taking |w| treats q and -q
    // alike and keeps the result within 180.
    return 2.0f * Atan2Degrees(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w));
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    // Positive when the turn runs along axis: +Z to +X about +Y is 90. Opposite vectors have a
    // zero cross product and give +180, since Sign(0) is 1.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float SmoothStep(float from, float to, float t) {
    // glm::smoothstep already clamps t, so the unclamped blend stays in range. At t = 0.25 the
    // weight is 0.15625.
    return LerpUnclamped(from, to, glm::smoothstep(0.0f, 1.0f, t));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) == 0.0f) {
        return glm::identity<glm::quat>();
    }
    const glm::vec3 direction = glm::normalize(forward);
    const glm::vec3 right = glm::cross(up, direction);
    // Scaling by up's squared length makes this a test of angle alone for a non-zero up: the sine
    // must be below 1e-6.
    if (glm::dot(right, right) < 1e-12f * glm::dot(up, up)) {
        // No usable up: any roll is equally close, so take the shortest turn from +Z.
        return glm::rotation(kAxisZ, direction);
    }
    return glm::normalize(glm::quatLookAtLH(direction, up));
}

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    t = Clamp01(t);
    // After ShortestTo, unit inputs are at most a right angle apart as 4D vectors, so the blend
    // cannot cancel to zero before normalizing.
    return glm::normalize(a * (1.0f - t) + ShortestTo(a, b) * t);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
    const float lengthSq = glm::dot(normal, normal);
    if (lengthSq == 0.0f) {
        return v;
    }
    // Dividing by the squared length lets normal have any length: (1, 2, 0) against (0, 2, 0)
    // gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / lengthSq);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance grows with size above 1: near 1000 it is about 0.001.
    return std::abs(a - b) <= std::max(1e-6f * scale, 1e-6f);
}

glm::vec3 PointOnPath(const std::vector<glm::vec3>& points, float t) {
    if (points.empty()) {
        return glm::vec3(0.0f);
    }
    if (points.size() == 1) {
        return points[0];
    }
    const PathPosition at = LocateOnPath(points, Clamp01(t));
    const auto i = static_cast<std::ptrdiff_t>(at.segment);
    // The curve runs between the two middle points; the outer two only shape its direction. With
    // just two points the mirrored neighbours make it a straight line.
    return glm::catmullRom(PathPoint(points, i - 1), PathPoint(points, i), PathPoint(points, i + 1),
                           PathPoint(points, i + 2), at.u);
}

}  // namespace platform
