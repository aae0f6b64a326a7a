/*
 * Assembles a jointed figure from primitive meshes in a single pass at Awake. Bone creates the
 * empty joints, each placed relative to its parent, and Part hangs a visible mesh on a joint, so
 * the tree has to be built from the hips outwards. The colours and the two flags are read only
 * during that pass; changing them later does not alter a figure already built.
 */
#include "winch/LowPolyFigure.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

namespace {

// Segment lengths, metres.
constexpr float kUpperArm = 0.30f;
// Like the other lengths here, this sets both the capsule's size and the offset of the next bone,
// so the joint stays closed when it changes.
constexpr float kLowerArm = 0.27f;
constexpr float kThigh = 0.43f;
constexpr float kShin = 0.43f;
constexpr int kSides = 7;  // around round parts: low-poly on purpose

// Each call makes a new material, so recolouring one figure leaves the others alone, while parts
// of the same colour within a figure share one.
std::shared_ptr<platform::Material> Paint(glm::vec4 colour) {
    auto material = std::make_shared<platform::Material>();
    material->SetColor(colour);
    return material;
}

}  // namespace

void LowPolyFigure::Visit(platform::FieldVisitor& v) {
    FIELDS(v, skin, hair, shirt, trousers, cap, wearsCap, seated);
}

void LowPolyFigure::Awake() {
    // The materials come first because Part hands them to the renderers as it goes; a part built
    // earlier would get a null one.
    skin_ = Paint(skin);
    hair_ = Paint(hair);
    shirt_ = Paint(shirt);
    trousers_ = Paint(trousers);
    cap_ = Paint(cap);
    dark_ = Paint({0.08f, 0.07f, 0.07f, 1.0f});
    white_ = Paint({0.95f, 0.95f, 0.92f, 1.0f});

    platform::Transform& hips = Bone("Hips", transform(), glm::vec3(0.0f));
    Part(hips, "box", {0.0f, 0.03f, -0.02f}, {0.32f, 0.14f, 0.22f}, trousers_);
    // Offsets add up along the chain: spine 0.10, chest 0.30, neck 0.53 and head 0.61 m above the
    // hips. Moving one joint carries everything beyond it.
    platform::Transform& spine = Bone("Spine", hips, {0.0f, 0.10f, 0.0f});
    Part(spine, "box", {0.0f, 0.08f, -0.02f}, {0.31f, 0.18f, 0.19f}, shirt_);
    platform::Transform& chest = Bone("Chest", spine, {0.0f, 0.20f, 0.0f});
    Part(chest, "box", {0.0f, 0.10f, -0.02f}, {0.38f, 0.22f, 0.21f}, shirt_);
    platform::Transform& neck = Bone("Neck", chest, {0.0f, 0.23f, 0.0f});
    Part(neck, "cylinder", {0.0f, 0.03f, 0.0f}, {0.09f, 0.08f, 0.09f}, skin_);
    BuildHead(Bone("Head", neck, {0.0f, 0.08f, 0.0f}));
    BuildArm(chest, -1.0f);
    BuildArm(chest, 1.0f);
    BuildLeg(hips, -1.0f);
    BuildLeg(hips, 1.0f);
}

platform::Transform& LowPolyFigure::Bone(const char* name, platform::Transform& parent,
                                         glm::vec3 at, glm::vec3 eulerDegrees) {
    platform::Transform& bone = gameObject().scene().CreateObject(name, &parent).transform();
    bone.SetLocalPosition(at);
    bone.SetLocalRotation(platform::Euler(eulerDegrees));
    return bone;
}

void LowPolyFigure::Part(platform::Transform& bone, const char* shape, glm::vec3 at, glm::vec3 size,
                         const MaterialPtr& material, glm::vec3 eulerDegrees) {
    // The mesh sits on a child of its own, so its offset and tilt leave the bone's pivot at the
    // joint, where an animator turns it.
    platform::GameObject& part = gameObject().scene().CreateObject("Mesh", &bone);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalRotation(platform::Euler(eulerDegrees));
    auto& filter = part.AddComponent<platform::MeshFilter>();
    filter.SetSharedMesh(platform::MeshGenerator::FromShape(shape, size, kSides));
    auto& renderer = part.AddComponent<platform::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.castShadows = false;
}

void LowPolyFigure::BuildHead(platform::Transform& head) {
    Part(head, "box", {0.0f, 0.11f, 0.0f}, {0.17f, 0.21f, 0.19f}, skin_);
    Part(head, "box", {0.0f, 0.045f, 0.045f}, {0.14f, 0.07f, 0.12f}, skin_);  // jaw
    // The face, on the front (+Z) at 0.095 m: big and dark enough to read from across the cab.
    for (const float side : {-1.0f, 1.0f}) {
        // The layers stand a few millimetres apart so that they do not flicker into each other:
        // the head ends at 0.095 m, the white at 0.094 + 0.006 = 0.100 and the dark pupil at 0.100
        // + 0.005 = 0.105.
        Part(head, "box", {side * 0.042f, 0.135f, 0.094f}, {0.04f, 0.026f, 0.012f}, white_);
        Part(head, "box", {side * 0.042f, 0.133f, 0.100f}, {0.020f, 0.022f, 0.010f}, dark_);
        Part(head, "box", {side * 0.044f, 0.165f, 0.096f}, {0.05f, 0.012f, 0.012f}, hair_);
        Part(head, "box", {side * 0.090f, 0.115f, 0.0f}, {0.02f, 0.05f, 0.035f}, skin_);  // ears
    }
    Part(head, "box", {0.0f, 0.105f, 0.108f}, {0.030f, 0.05f, 0.032f}, skin_);   // nose
    // Set against the jaw, whose front is at 0.045 + 0.06 = 0.105 m; the mouth reaches 0.110 and
    // so stays visible.
    Part(head, "box", {0.0f, 0.060f, 0.104f}, {0.060f, 0.014f, 0.012f}, dark_);  // mouth
    Part(head, "box", {0.0f, 0.185f, -0.015f}, {0.18f, 0.06f, 0.18f}, hair_);
    Part(head, "box", {0.0f, 0.12f, -0.09f}, {0.17f, 0.16f, 0.03f}, hair_);
    if (wearsCap) {
        Part(head, "cylinder", {0.0f, 0.215f, -0.005f}, {0.20f, 0.05f, 0.20f}, cap_);
        Part(head, "box", {0.0f, 0.198f, 0.115f}, {0.15f, 0.012f, 0.09f}, cap_);  // peak
    }
}

void LowPolyFigure::BuildArm(platform::Transform& chest, float side) {
    const bool left = side < 0.0f;
    platform::Transform& shoulder =
        Bone(left ? "LeftShoulder" : "RightShoulder", chest, {side * 0.08f, 0.17f, 0.0f});
    Part(shoulder, "box", {side * 0.06f, 0.01f, -0.02f}, {0.14f, 0.09f, 0.16f}, shirt_);
    // The pose: upper arms a little forwards, forearms reaching on towards the knees.
    const glm::vec3 upperTilt = seated ? glm::vec3(-25.0f, 0.0f, 0.0f) : glm::vec3(0.0f);
    // The tilt adds to the upper arm's: seated, 25 + 55 = 80 degrees forwards from hanging, which
    // leaves the forearm 10 degrees below level.
    const glm::vec3 lowerTilt = seated ? glm::vec3(-55.0f, 0.0f, 0.0f) : glm::vec3(-10.0f, 0, 0);
    platform::Transform& upper = Bone(left ? "LeftUpperArm" : "RightUpperArm", shoulder,
                                      {side * 0.11f, 0.0f, 0.0f}, upperTilt);
    // The capsule is 0.06 m longer than the segment, so it runs 0.03 m past the joint at both ends
    // and no gap opens when the elbow bends.
    Part(upper, "capsule", {0.0f, -kUpperArm * 0.5f, 0.0f}, {0.095f, kUpperArm + 0.06f, 0.095f},
         shirt_);
    platform::Transform& lower =
        Bone(left ? "LeftLowerArm" : "RightLowerArm", upper, {0.0f, -kUpperArm, 0.0f}, lowerTilt);
    Part(lower, "capsule", {0.0f, -kLowerArm * 0.5f, 0.0f}, {0.08f, kLowerArm + 0.05f, 0.08f},
         skin_);
    platform::Transform& hand =
        Bone(left ? "LeftHand" : "RightHand", lower, {0.0f, -kLowerArm, 0.0f});
    Part(hand, "box", {0.0f, -0.045f, 0.0f}, {0.045f, 0.09f, 0.075f}, skin_);
    // The negated side puts the thumb on the inner edge of either hand, towards the body.
    Part(hand, "box", {0.0f, -0.03f, side * -0.045f}, {0.025f, 0.05f, 0.02f}, skin_);  // thumb
}

void LowPolyFigure::BuildLeg(platform::Transform& hips, float side) {
    const bool left = side < 0.0f;
    // Seated: thighs forwards (their −Y turned to +Z), shins straight down again.
    const glm::vec3 hipBend = seated ? glm::vec3(-90.0f, 0.0f, 0.0f) : glm::vec3(0.0f);
    platform::Transform& thigh =
        Bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {side * 0.09f, -0.02f, 0.0f}, hipBend);
    Part(thigh, "capsule", {0.0f, -kThigh * 0.5f, 0.0f}, {0.14f, kThigh + 0.08f, 0.14f}, trousers_);
    // The knee undoes the hip's turn: -90 + 90 = 0, so the seated shin hangs straight down from a
    // knee 0.43 m in front of the hip. Standing, both bends are zero.
    platform::Transform& shin =
        Bone(left ? "LeftLowerLeg" : "RightLowerLeg", thigh, {0.0f, -kThigh, 0.0f}, -hipBend);
    Part(shin, "capsule", {0.0f, -kShin * 0.5f, 0.0f}, {0.115f, kShin + 0.06f, 0.115f}, trousers_);
    platform::Transform& foot = Bone(left ? "LeftFoot" : "RightFoot", shin, {0.0f, -kShin, 0.0f});
    // Shifted forwards from the ankle: the heel is 0.075 m behind it and the toe 0.175 m ahead.
    Part(foot, "box", {0.0f, -0.03f, 0.05f}, {0.11f, 0.08f, 0.25f}, dark_);
}

}  // namespace mudtruck
