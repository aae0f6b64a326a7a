#pragma once

// Game-wide math helpers. Conventions: Y up, Z forward, X right (left-handed), angles in degrees.
// Euler angles apply Z (roll) first, then X (pitch, positive tips the nose down), then Y (yaw).

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

constexpr float kDeg2Rad = glm::pi<float>() / 180.0f;
constexpr float kRad2Deg = 180.0f / glm::pi<float>();

glm::quat Euler(float x, float y, float z);
glm::quat Euler(glm::vec3 degrees);
// Each angle in [0,360). With the nose straight up or down yaw and roll turn about the same axis,
// so all of it goes to y and z reads 0.
glm::vec3 EulerAngles(glm::quat q);

glm::vec3 Forward(glm::quat q);
glm::vec3 Up(glm::quat q);
glm::vec3 Right(glm::quat q);

float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
// Turns the shortest way. Returns target once within reach, otherwise a value continuous with
// current (not wrapped), so callers can keep whichever angle range they use.
float MoveTowardsAngle(float current, float target, float maxDelta);
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float value);
float Clamp(float value, float lo, float hi);
// Both return 0 for a non-positive length.
float PingPong(float t, float length);
float Repeat(float t, float length);            // in [0,length)
float DeltaAngle(float current, float target);  // in (-180,180]
float Angle(glm::vec3 from, glm::vec3 to);      // 0 if either is zero
float Angle(glm::quat a, glm::quat b);          // 0..180
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
float SmoothStep(float from, float to, float t);

// Forward maps to +Z and up stays as close to the given up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
glm::quat Nlerp(glm::quat a, glm::quat b, float t);
glm::quat Slerp(glm::quat a, glm::quat b, float t);

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
float Sign(float value);  // 1 for zero too
// Equal within a few float steps of the larger magnitude (or 1e-6 near zero).
bool Approximately(float a, float b);

// Catmull-Rom curve through every point. t runs 0..1 over the whole path, spread over the segments
// by their lengths so speed stays roughly even.
glm::vec3 PointOnPath(const std::vector<glm::vec3>& points, float t);

}  // namespace platform
