#include "winch/LowPolyFigure.h"

#include <algorithm>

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
constexpr float kLowerArm = 0.27f;
constexpr float kThigh = 0.43f;
constexpr float kShin = 0.43f;
constexpr int kSides = 7;  // around round parts: low-poly on purpose

constexpr glm::vec4 kDark{0.08f, 0.07f, 0.07f, 1.0f};
constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.92f, 1.0f};

}  // namespace

void LowPolyFigure::Visit(platform::FieldVisitor& v) {
    FIELDS(v, skin, hair, shirt, trousers, cap, wearsCap, seated);
}

void LowPolyFigure::Awake() {
    platform::Transform& hips = Bone("Hips", transform(), glm::vec3(0.0f));
    Part(hips, "box", {0.0f, 0.03f, -0.02f}, {0.32f, 0.14f, 0.22f}, trousers);
    platform::Transform& spine = Bone("Spine", hips, {0.0f, 0.10f, 0.0f});
    Part(spine, "box", {0.0f, 0.08f, -0.02f}, {0.31f, 0.18f, 0.19f}, shirt);
    platform::Transform& chest = Bone("Chest", spine, {0.0f, 0.20f, 0.0f});
    Part(chest, "box", {0.0f, 0.10f, -0.02f}, {0.38f, 0.22f, 0.21f}, shirt);
    platform::Transform& neck = Bone("Neck", chest, {0.0f, 0.23f, 0.0f});
    Part(neck, "cylinder", {0.0f, 0.03f, 0.0f}, {0.09f, 0.08f, 0.09f}, skin);
    BuildHead(Bone("Head", neck, {0.0f, 0.08f, 0.0f}));
    BuildArm(chest, -1.0f);
    BuildArm(chest, 1.0f);
    BuildLeg(hips, -1.0f);
    BuildLeg(hips, 1.0f);
    Finish();
}

platform::Transform& LowPolyFigure::Bone(const char* name, platform::Transform& parent,
                                         glm::vec3 at, glm::vec3 eulerDegrees) {
    platform::Transform& bone = gameObject().scene().CreateObject(name, &parent).transform();
    bone.SetLocalPosition(at);
    bone.SetLocalRotation(platform::Euler(eulerDegrees));
    return bone;
}

void LowPolyFigure::Part(platform::Transform& bone, const char* shape, glm::vec3 at, glm::vec3 size,
                         glm::vec4 colour, glm::vec3 eulerDegrees) {
    auto entry = std::find_if(parts_.begin(), parts_.end(),
                              [&](const auto& bonePart) { return bonePart.first == &bone; });
    if (entry == parts_.end()) {
        entry = parts_.emplace(parts_.end(), &bone, BoneMesh{});
    }
    BoneMesh& merged = entry->second;
    const platform::MeshPtr part = platform::MeshGenerator::FromShape(shape, size, kSides);
    const glm::quat turn = platform::Euler(eulerDegrees);
    const auto first = uint32_t(merged.vertices.size());
    for (size_t i = 0; i < part->vertices().size(); ++i) {
        merged.vertices.push_back(at + turn * part->vertices()[i]);
        merged.normals.push_back(turn * part->normals()[i]);
        merged.uv.push_back(part->uv()[i]);
        merged.colors.push_back(colour);
    }
    for (const uint32_t index : part->triangles()) {
        merged.triangles.push_back(first + index);
    }
}

void LowPolyFigure::Finish() {
    // White, so the vertex colours show as they are.
    auto material = std::make_shared<platform::Material>();
    for (auto& [bone, merged] : parts_) {
        auto mesh = std::make_shared<platform::Mesh>(bone->gameObject().name());
        mesh->SetVertices(std::move(merged.vertices));
        mesh->SetNormals(std::move(merged.normals));
        mesh->SetUV(std::move(merged.uv));
        mesh->SetColors(std::move(merged.colors));
        mesh->SetTriangles(std::move(merged.triangles));
        mesh->RecalculateBounds();
        bone->gameObject().AddComponent<platform::MeshFilter>().SetSharedMesh(std::move(mesh));
        auto& renderer = bone->gameObject().AddComponent<platform::MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.castShadows = false;
    }
    parts_.clear();
}

void LowPolyFigure::BuildHead(platform::Transform& head) {
    Part(head, "box", {0.0f, 0.11f, 0.0f}, {0.17f, 0.21f, 0.19f}, skin);
    Part(head, "box", {0.0f, 0.045f, 0.045f}, {0.14f, 0.07f, 0.12f}, skin);  // jaw
    // The face, on the front (+Z) at 0.095 m: big and dark enough to read from across the cab.
    for (const float side : {-1.0f, 1.0f}) {
        Part(head, "box", {side * 0.042f, 0.135f, 0.094f}, {0.04f, 0.026f, 0.012f}, kWhite);
        Part(head, "box", {side * 0.042f, 0.133f, 0.100f}, {0.020f, 0.022f, 0.010f}, kDark);
        Part(head, "box", {side * 0.044f, 0.165f, 0.096f}, {0.05f, 0.012f, 0.012f}, hair);
        Part(head, "box", {side * 0.090f, 0.115f, 0.0f}, {0.02f, 0.05f, 0.035f}, skin);  // ears
    }
    Part(head, "box", {0.0f, 0.105f, 0.108f}, {0.030f, 0.05f, 0.032f}, skin);    // nose
    Part(head, "box", {0.0f, 0.060f, 0.104f}, {0.060f, 0.014f, 0.012f}, kDark);  // mouth
    Part(head, "box", {0.0f, 0.185f, -0.015f}, {0.18f, 0.06f, 0.18f}, hair);
    Part(head, "box", {0.0f, 0.12f, -0.09f}, {0.17f, 0.16f, 0.03f}, hair);
    if (wearsCap) {
        Part(head, "cylinder", {0.0f, 0.215f, -0.005f}, {0.20f, 0.05f, 0.20f}, cap);
        Part(head, "box", {0.0f, 0.198f, 0.115f}, {0.15f, 0.012f, 0.09f}, cap);  // peak
    }
}

void LowPolyFigure::BuildArm(platform::Transform& chest, float side) {
    const bool left = side < 0.0f;
    platform::Transform& shoulder =
        Bone(left ? "LeftShoulder" : "RightShoulder", chest, {side * 0.08f, 0.17f, 0.0f});
    Part(shoulder, "box", {side * 0.06f, 0.01f, -0.02f}, {0.14f, 0.09f, 0.16f}, shirt);
    // The pose: upper arms a little forwards, forearms reaching on towards the knees.
    const glm::vec3 upperTilt = seated ? glm::vec3(-25.0f, 0.0f, 0.0f) : glm::vec3(0.0f);
    const glm::vec3 lowerTilt = seated ? glm::vec3(-55.0f, 0.0f, 0.0f) : glm::vec3(-10.0f, 0, 0);
    platform::Transform& upper = Bone(left ? "LeftUpperArm" : "RightUpperArm", shoulder,
                                      {side * 0.11f, 0.0f, 0.0f}, upperTilt);
    Part(upper, "capsule", {0.0f, -kUpperArm * 0.5f, 0.0f}, {0.095f, kUpperArm + 0.06f, 0.095f},
         shirt);
    platform::Transform& lower =
        Bone(left ? "LeftLowerArm" : "RightLowerArm", upper, {0.0f, -kUpperArm, 0.0f}, lowerTilt);
    Part(lower, "capsule", {0.0f, -kLowerArm * 0.5f, 0.0f}, {0.08f, kLowerArm + 0.05f, 0.08f},
         skin);
    platform::Transform& hand =
        Bone(left ? "LeftHand" : "RightHand", lower, {0.0f, -kLowerArm, 0.0f});
    Part(hand, "box", {0.0f, -0.045f, 0.0f}, {0.045f, 0.09f, 0.075f}, skin);
    Part(hand, "box", {0.0f, -0.03f, side * -0.045f}, {0.025f, 0.05f, 0.02f}, skin);  // thumb
}

void LowPolyFigure::BuildLeg(platform::Transform& hips, float side) {
    const bool left = side < 0.0f;
    // Seated: thighs forwards (their −Y turned to +Z), shins straight down again.
    const glm::vec3 hipBend = seated ? glm::vec3(-90.0f, 0.0f, 0.0f) : glm::vec3(0.0f);
    platform::Transform& thigh =
        Bone(left ? "LeftUpperLeg" : "RightUpperLeg", hips, {side * 0.09f, -0.02f, 0.0f}, hipBend);
    Part(thigh, "capsule", {0.0f, -kThigh * 0.5f, 0.0f}, {0.14f, kThigh + 0.08f, 0.14f}, trousers);
    platform::Transform& shin =
        Bone(left ? "LeftLowerLeg" : "RightLowerLeg", thigh, {0.0f, -kThigh, 0.0f}, -hipBend);
    Part(shin, "capsule", {0.0f, -kShin * 0.5f, 0.0f}, {0.115f, kShin + 0.06f, 0.115f}, trousers);
    platform::Transform& foot = Bone(left ? "LeftFoot" : "RightFoot", shin, {0.0f, -kShin, 0.0f});
    Part(foot, "box", {0.0f, -0.03f, 0.05f}, {0.11f, 0.08f, 0.25f}, kDark);
}

}  // namespace mudtruck
