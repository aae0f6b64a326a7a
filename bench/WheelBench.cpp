// The truck's wheel component against Bullet's own btRaycastVehicle, side by side: the same
// 6-tonne four-wheeled body on the same height field, driven in circles for 60 s of game time
// (one benchmark iteration is one 50 Hz physics step).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/TerrainData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteps = 3000;  // 60 s
// 129 samples a side make 128 cells, each 256 / 128 = 2 m wide.
constexpr int kGrid = 129;
constexpr float kSize = 256.0f;
constexpr float kHills = 4.0f;  // height range of the field, metres
constexpr float kMass = 6000.0f;
constexpr float kRadius = 0.55f;
constexpr float kTravel = 0.3f;
// At rest each wheel carries about 6000 × 9.81 / 4 = 14,715 N, which presses this spring in by
// about 0.1 m of its 0.3 m travel.
constexpr float kSpring = 150000.0f;
constexpr float kDamper = 15000.0f;
constexpr float kWheelTorque = 3000.0f;
constexpr float kCruise = 8.0f;  // metres per second, so the circle stays on the field
constexpr float kSteer = 15.0f;
const glm::vec3 kCentreOfMass(0.0f, 0.3f, 0.0f);  // in the body's frame
// The front pair comes first: both benchmarks steer the wheels with an index below 2.
const std::array<glm::vec3, 4> kWheels = {glm::vec3(-1.1f, 0.0f, 2.0f), glm::vec3(1.1f, 0.0f, 2.0f),
                                          glm::vec3(-1.1f, 0.0f, -2.0f),
                                          glm::vec3(1.1f, 0.0f, -2.0f)};

// Rolling hills: 0..1 of kHills.
float Height(int i, int j) {
    // The waves add at most 0.45 either way, so the result stays within 0.05..0.95 and the ground
    // within the height range both terrains declare.
    return 0.5f + 0.25f * std::sin(float(i) * 0.15f) * std::cos(float(j) * 0.11f) +
           0.2f * std::sin(float(i + j) * 0.05f);
}

float StartHeight() {
    // The field's middle height lies at y = 0, so the sample under the truck is lowered by half of
    // kHills. Radius, travel and 0.2 m more go on top, which lets the truck drop onto its wheels
    // instead of starting in the ground; the sum is about 1.02 m.
    return -kHills * 0.5f + kHills * Height(kGrid / 2, kGrid / 2) + kRadius + kTravel + 0.2f;
}

void BM_WheelCollider(benchmark::State& state) {
    using namespace platform;
    // Each repetition runs this function again, so clearing the shared state first gives every one
    // the same start.
    SceneManager::Reset();
    Time::Reset();
    Physics::Reset();
    Scene& scene = SceneManager::ActiveScene();
    auto data = std::make_shared<TerrainData>(kGrid, glm::vec3(kSize, kHills, kSize));
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            data->SetHeightSample(i, j, Height(i, j));
        }
    }
    GameObject& ground = scene.CreateObject("Ground");
    // Moves the terrain's corner so that sample 64, 64 lies at x = z = 0, where the truck starts.
    ground.transform().SetPosition({-kSize * 0.5f, -kHills * 0.5f, -kSize * 0.5f});
    ground.AddComponent<TerrainCollider>().terrainData = data;

    GameObject& truck = scene.CreateObject("Truck");
    truck.transform().SetPosition({0.0f, StartHeight(), 0.0f});
    BoxCollider& chassis = truck.AddComponent<BoxCollider>();
    chassis.size = {2.4f, 1.0f, 6.0f};
    chassis.center = {0.0f, 0.7f, 0.0f};
    Rigidbody& body = truck.AddComponent<Rigidbody>();
    body.mass = kMass;
    body.SetCenterOfMass(kCentreOfMass);
    std::vector<WheelCollider*> wheels;
    for (size_t i = 0; i < kWheels.size(); ++i) {
        GameObject& object = scene.CreateObject("Wheel", &truck.transform());
        object.transform().SetLocalPosition(kWheels[i]);
        WheelCollider& wheel = object.AddComponent<WheelCollider>();
        wheel.radius = kRadius;
        wheel.suspensionDistance = kTravel;
        wheel.suspensionSpring = JointSpring{kSpring, kDamper, 0.5f};
        wheel.mass = kMass / 15.0f;
        wheel.steerAngle = i < 2 ? kSteer : 0.0f;
        wheels.push_back(&wheel);
    }

    BulletPhysicsBackend backend;
    float travelled = 0.0f;
    for (auto _ : state) {
        // The speed before the step decides the torque and counts towards the distance. Drive is
        // simply on below kCruise and off from there on, the same rule as in the reference loop.
        const float speed = glm::length(body.velocity());
        for (WheelCollider* wheel : wheels) {
            wheel->motorTorque = speed < kCruise ? kWheelTorque : 0.0f;
        }
        backend.Step(scene, kStep);
        travelled += speed * kStep;
    }
    state.counters["metres"] = travelled;
    // Wheels touching the ground after the last step; a truck that has tipped over or left the
    // field shows here as a count below 4.
    state.counters["grounded"] =
        float(std::count_if(wheels.begin(), wheels.end(), [](auto* w) { return w->isGrounded(); }));
    SceneManager::Reset();
}

// The same truck built directly on Bullet, with its reference vehicle.
struct ReferenceWorld {
    // Bullet keeps plain pointers to what it is given and owns none of it. Each member is
    // therefore declared after those it points to, so that it is built later and destroyed
    // earlier.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> field;
    std::unique_ptr<btRigidBody> ground;  // the reference ray caster only reports rigid bodies
    // Bullet takes half extents: this is the 2.4 × 1 × 6 m box of the other truck.
    btBoxShape box{btVector3(1.2f, 0.5f, 3.0f)};
    btCompoundShape chassis;
    std::unique_ptr<btRigidBody> body;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    ReferenceWorld() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        for (int j = 0; j < kGrid; ++j) {
            for (int i = 0; i < kGrid; ++i) {
                heights.push_back(Height(i, j) * kHills);
            }
        }
        // The shape reads the samples in place, so the vector must be full before its address is
        // taken and must not grow afterwards. Bullet centres a height field on its grid and on the
        // middle of its height range, so a body at the origin matches the shifted terrain of the
        // other benchmark.
        field = std::make_unique<btHeightfieldTerrainShape>(kGrid, kGrid, heights.data(), 0.0f,
                                                            kHills, 1, false);
        const float cell = kSize / float(kGrid - 1);
        // Only the spacing is scaled, to 2 m; the heights are already in metres.
        field->setLocalScaling(btVector3(cell, 1.0f, cell));
        field->buildAccelerator();
        // A mass of zero makes the body static.
        ground = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, field.get()));
        world.addRigidBody(ground.get());

        // A Bullet body's origin is its centre of mass, so everything given in the truck's frame
        // is shifted by it: the box sits at 0.7 - 0.3 = 0.4 m, the wheels at -0.3 m, and the body
        // starts 0.3 m higher.
        const btVector3 com(kCentreOfMass.x, kCentreOfMass.y, kCentreOfMass.z);
        chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f, 0) - com),
                              &box);
        btVector3 inertia;
        // Without this inertia Bullet would treat the body as unable to rotate.
        chassis.calculateLocalInertia(kMass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &chassis, inertia);
        body = std::make_unique<btRigidBody>(info);
        body->setCenterOfMassTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0.0f, StartHeight(), 0.0f) + com));
        // A body that fell asleep would no longer be simulated, and the steps would cost next to
        // nothing.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());

        // Bullet multiplies the suspension force by the chassis mass, so spring and damper are
        // divided by it: 150,000 / 6000 = 25 and 15,000 / 6000 = 2.5. Damping and compression get
        // the same value because the other wheel has one damper for both directions.
        tuning.m_suspensionStiffness = kSpring / kMass;
        tuning.m_suspensionDamping = kDamper / kMass;
        tuning.m_suspensionCompression = kDamper / kMass;
        // Bullet wants this one in centimetres: 30.
        tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
        tuning.m_frictionSlip = 1.0f;
        // Far above the 45,000 N the spring gives at full travel, so the limit does not shape the
        // ride.
        tuning.m_maxSuspensionForce = 1e6f;
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
        // Right, up and forward are the x, y and z axes.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (size_t i = 0; i < kWheels.size(); ++i) {
            const glm::vec3 at = kWheels[i] - kCentreOfMass;
            vehicle->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              kTravel, kRadius, tuning, i < 2);
            if (i < 2) {
                vehicle->setSteeringValue(-kSteer * platform::kDeg2Rad, int(i));
            }
        }
        // As an action of the world the vehicle is updated within each step, ray casts and wheel
        // forces included.
        world.addVehicle(vehicle.get());
    }
    ~ReferenceWorld() {
        // Runs before the members are destroyed, while the world still points to the vehicle and
        // both bodies.
        world.removeVehicle(vehicle.get());
        world.removeRigidBody(body.get());
        world.removeRigidBody(ground.get());
    }
};

void BM_RaycastVehicle(benchmark::State& state) {
    auto reference = std::make_unique<ReferenceWorld>();
    float travelled = 0.0f;
    for (auto _ : state) {
        const float speed = reference->body->getLinearVelocity().length();
        for (int i = 0; i < 4; ++i) {
            // Bullet takes a force at the contact instead of a torque at the axle: 3000 / 0.55 is
            // about 5455 N per wheel.
            reference->vehicle->applyEngineForce(speed < kCruise ? kWheelTorque / kRadius : 0.0f,
                                                 i);
        }
        // Zero substeps make Bullet advance by exactly kStep in one step. With its default fixed
        // step of 1/60 s, a call would not match one 0.02 s step of the other benchmark.
        reference->world.stepSimulation(kStep, 0);
        travelled += speed * kStep;
    }
    state.counters["metres"] = travelled;
    int grounded = 0;
    for (int i = 0; i < 4; ++i) {
        grounded += reference->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    }
    state.counters["grounded"] = float(grounded);
}

// The fastest repetition is the least disturbed by other work on the machine; run with
// --benchmark_enable_random_interleaving=true to alternate the two.
double Fastest(const std::vector<double>& times) {
    // Needs at least one time; the repetitions below supply ten.
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

// The fixed iteration count makes every repetition the same 60 s drive. Left to choose its own
// count, the library could time different stretches of the course for the two vehicles.
BENCHMARK(BM_WheelCollider)
    ->Iterations(kSteps)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastVehicle)
    ->Iterations(kSteps)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);
