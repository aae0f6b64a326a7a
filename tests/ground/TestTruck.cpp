/*
 * Builds a drivable truck on real physics for wheel tests. The constructor starts the engine with
 * Bullet, then creates the canvas, body and wheels inside one construction block and links them to
 * the car controller. AddWheel appends to a shared list, and the controller's wheel models are
 * read back from that list by index, so the order of the AddWheel calls matters. Ground boxes and
 * throttle are static helpers that belong to no single truck.
 */
#include "TestTruck.h"

#include "ground/GroundComponents.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BulletPhysicsBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "truck/VDX_Settings.h"

namespace {

// Sets the physics backend alone; the others keep their default values.
platform::EngineBackends Bullet() {
    platform::EngineBackends backends;
    backends.physics = std::make_unique<platform::BulletPhysicsBackend>();
    return backends;
}

platform::Scene& ActiveScene() {
    return platform::SceneManager::ActiveScene();
}

}  // namespace

TestTruck::TestTruck(int extraRearWheels, glm::vec3 position) : engine(Bullet()) {
    TestTruck::RegisterClasses();  // copies of templates need the classes
    // The truck reads the throttle axis itself: no on-screen controls here.
    mudtruck::VDX_Settings::Instance()->controllerType =
        mudtruck::VDX_Settings::ControllerType::Keyboard;
    // Matches the step that Frame passes to the engine, so one frame covers one physics step.
    platform::Time::SetFixedDeltaTime(kStep);
    platform::Scene& scene = ActiveScene();
    // The links between objects are all set before EndConstruction closes this block.
    scene.BeginConstruction();

    platform::GameObject& canvas = scene.CreateObject("Canvas");
    screen = &canvas.AddComponent<mudtruck::WaterEffectEngine>();
    platform::GameObject& splash = scene.CreateObject("MudSplash", &canvas.transform());
    auto& image = splash.AddComponent<platform::Image>();
    image.SetFillAmount(0.0f);
    screen->MudSplash = image;
    screen->RainCanvas = canvas.transform();

    // Has to exist before the first AddWheel, which parents the wheel and its model to it.
    root = &scene.CreateObject("Truck");
    root->SetTag("Player");
    root->transform().SetPosition(position);
    body = &root->AddComponent<platform::Rigidbody>();
    body->mass = kMass;
    body->drag = 0.05f;
    auto& hull = root->AddComponent<platform::BoxCollider>();
    // With a height of 0.6 the hull's underside is 0.3 above the truck's origin, while the wheels
    // are mounted at height 0.
    hull.center = {0.0f, 0.6f, 0.0f};
    hull.size = {1.8f, 0.6f, 3.6f};
    car = &root->AddComponent<mudtruck::VDX_CarControllerV3>();

    // These four calls fill wheels[0] to wheels[3]; in another order the controller would get the
    // wrong models below.
    car->FrontLeftWheelCollider = AddWheel("FL", {-0.9f, 0.0f, 1.4f});
    car->FrontRightWheelCollider = AddWheel("FR", {0.9f, 0.0f, 1.4f});
    car->RearLeftWheelCollider = AddWheel("RL", {-0.9f, 0.0f, -1.4f});
    car->RearRightWheelCollider = AddWheel("RR", {0.9f, 0.0f, -1.4f});
    for (int i = 0; i < extraRearWheels; ++i) {
        // Even numbers go left and odd ones right. The whole-number division i / 2 gives each pair
        // one z: wheels 0 and 1 sit at -0.4, wheels 2 and 3 at -0.7.
        const float side = i % 2 == 0 ? -0.9f : 0.9f;
        car->ExtraRearWheelsCollider.emplace_back(
            AddWheel("Extra" + std::to_string(i), {side, 0.0f, -0.4f - 0.3f * float(i / 2)}));
    }
    car->FrontLeftWheelTransform = wheels[0]->wheelModel;
    car->FrontRightWheelTransform = wheels[1]->wheelModel;
    car->RearLeftWheelTransform = wheels[2]->wheelModel;
    car->RearRightWheelTransform = wheels[3]->wheelModel;
    // Extra wheels start at index 4 and keep the order of their colliders, so both lists match
    // entry by entry.
    for (size_t i = 4; i < wheels.size(); ++i) {
        car->ExtraRearWheelsTransform.push_back(wheels[i]->wheelModel);
    }
    // These are the two top-level objects; the splash, wheels and models are their children.
    scene.EndConstruction({&canvas, root});
}

mudtruck::VDX_WheelCollider& TestTruck::AddWheel(const std::string& name, glm::vec3 local) {
    platform::Scene& scene = ActiveScene();
    platform::GameObject& object = scene.CreateObject(name, &root->transform());
    object.transform().SetLocalPosition(local);
    auto& physics = object.AddComponent<platform::WheelCollider>();
    physics.radius = kRadius;
    physics.suspensionDistance = 0.3f;
    auto& wheel = object.AddComponent<mudtruck::VDX_WheelCollider>();
    // The model is a child of the truck and a sibling of the wheel object, so moving the wheel
    // object does not carry it along.
    platform::GameObject& model = scene.CreateObject(name + " Model", &root->transform());
    wheel.wheelModel = model.transform();
    wheels.push_back(&wheel);
    return wheel;
}

platform::BoxCollider& TestTruck::Ground(const std::string& material, glm::vec2 centre,
                                         glm::vec2 size) {
    platform::GameObject& ground = ActiveScene().CreateObject("Ground " + material);
    // The y of centre is a world z. The box is 1 m thick, so its middle at -0.5 puts the top at 0.
    ground.transform().SetPosition({centre.x, -0.5f, centre.y});
    auto& box = ground.AddComponent<platform::BoxCollider>();
    box.size = {size.x, 1.0f, size.y};
    box.sharedMaterial.Assign(material);
    return box;
}

void TestTruck::RegisterClasses() {
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    mudtruck::RegisterGroundComponents();
}

void TestTruck::Throttle(float amount) {
    platform::Input::SetAxis("Vertical", amount);
}
