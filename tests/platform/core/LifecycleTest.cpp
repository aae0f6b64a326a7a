/*
 * Records the hooks that the engine calls on components and compares them, in order, with what a
 * frame should produce; further tests cover messages, tags, names and type queries. Small
 * components append a line to a shared log from each hook, a test runs one or more frames, and the
 * log is then matched as a whole. Because the log is global, SetUp empties it, and tests clear it
 * again between phases to look at one phase alone. An object needs both a recorder and an animator
 * for the inverse-kinematics call to show up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/EngineTestBase.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::Scene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Global because components are made by the engine's objects and have no link to the test that
// reads the log.
std::vector<std::string> calls;

// Writes "<object>.<hook>" for every hook the engine calls.
class Recorder : public platform::Component {
    MUD_COMPONENT(Recorder)
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnInverseKinematics(int) override { Note("IK"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // An Update on object "a" becomes "a.Update", so one list shows both the order of hooks and
    // the order of objects.
    void Note(const char* hook) { calls.push_back(gameObject().name() + "." + hook); }
};

// Found by queries for its base as well.
class ChildRecorder final : public Recorder {
    MUD_COMPONENT(ChildRecorder)
};

// A late hook only; the class below it adds a fixed one.
class LateOnly : public platform::Component {
    MUD_COMPONENT(LateOnly)
public:
    void LateUpdate() override { calls.push_back(gameObject().name() + ".LateUpdate"); }
};

class LateAndFixed final : public LateOnly {
    MUD_COMPONENT(LateAndFixed)
public:
    // Together with the inherited LateUpdate this class has two hooks; a search of its own
    // overrides alone would miss the late one.
    void FixedUpdate() override { calls.push_back(gameObject().name() + ".FixedUpdate"); }
};

// Listens for being about to be drawn, and for nothing each frame.
class SeenOnly final : public platform::Component {
    MUD_COMPONENT(SeenOnly)
public:
    // The empty body is enough: overriding the hook is what makes the class count as having it.
    void OnWillRender(platform::Camera&) override {}
};

// Counts what the engine asks of the physics back-end, to place it in the frame.
class StepRecorder : public platform::PhysicsBackend {
public:
    void Step(Scene&, float seconds) override {
        // Adding a half before the cut to int rounds to the nearest millisecond, so 0.02 s reads
        // 20 even if the float product falls just short of it.
        calls.push_back("physics " + std::to_string(int(seconds * 1000 + 0.5f)) + " ms");
    }
};

// Creates one recorded object during its first Update.
class Spawner : public platform::Component {
    MUD_COMPONENT(Spawner)
public:
    void Update() override {
        // Without the flag, each frame would add another object and the expected lists would grow.
        if (!done_) {
            done_ = true;
            GameObject& late = gameObject().scene().CreateObject("late");
            late.AddComponent<Recorder>();
            late.AddComponent<platform::Animator>();
        }
    }

private:
    bool done_ = false;
};

class LifecycleTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        calls.clear();
    }
    // The scene that is active at the time of the call, so it is asked for anew each time.
    Scene& scene() { return platform::SceneManager::ActiveScene(); }
    GameObject& Spawn(const std::string& name) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<Recorder>();
        // The inverse-kinematics call comes through an animator on the object.
        object.AddComponent<platform::Animator>();
        return object;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsTheHooksInOrder) {
    platform::EngineBackends backends;
    backends.physics = std::make_unique<StepRecorder>();
    Engine engine(std::move(backends));
    Spawn("a");
    // The frame is as long as one physics step, so FixedUpdate and the physics call appear exactly
    // once, with FixedUpdate ahead of the step.
    engine.Frame(0.02);
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                   "physics 20 ms", "a.Update", "a.LateUpdate", "a.IK"));
}

// The passes reach only the classes that have their hook, inherited ones included, and keep
// the order the components came in.
TEST_F(LifecycleTest, EachPassReachesTheClassesThatHaveItsHook) {
    using platform::Component;
    Engine engine;
    GameObject& late = scene().CreateObject("late");
    // The mask names the passes a component takes part in; each class here has a different one,
    // and a plain Transform has none.
    EXPECT_EQ(late.AddComponent<LateOnly>().hooks(), Component::kLateUpdate);
    Spawn("all");
    GameObject& both = scene().CreateObject("both");
    EXPECT_EQ(both.AddComponent<LateAndFixed>().hooks(),
              Component::kLateUpdate | Component::kFixedUpdate);
    EXPECT_EQ(late.GetComponent<platform::Transform>()->hooks(), 0);
    EXPECT_EQ(scene().CreateObject("seen").AddComponent<SeenOnly>().hooks(),
              Component::kWillRender);
    engine.Frame(0.02);
    // Keeps the three update passes, whose names share the word Update, and drops Awake, OnEnable,
    // Start and the inverse-kinematics call.
    std::erase_if(calls,
                  [](const std::string& call) { return call.find("Update") == std::string::npos; });
    EXPECT_THAT(calls, ElementsAre("all.FixedUpdate", "both.FixedUpdate", "all.Update",
                                   "late.LateUpdate", "all.LateUpdate", "both.LateUpdate"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    Engine engine;
    Spawn("a");
    const auto fixedSteps = [] { return std::count(calls.begin(), calls.end(), "a.FixedUpdate"); };
    engine.Frame(0.1);  // 5 steps of 0.02 s
    EXPECT_EQ(fixedSteps(), 5);
    calls.clear();
    // At scale zero a frame of 0.1 s adds no game time, so no physics step falls due.
    platform::Time::SetTimeScale(0.0f);
    engine.Frame(0.1);
    EXPECT_EQ(fixedSteps(), 0);
    calls.clear();
    // A huge frame is capped at a third of a second: no endless catching up.
    platform::Time::SetTimeScale(1.0f);
    engine.Frame(10.0);
    // A third of a second holds 16 whole steps of 0.02 s, with a remainder too short for a
    // seventeenth.
    EXPECT_EQ(fixedSteps(), 16);
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFrameCallEvenWhenAddedMidFrame) {
    Engine engine;
    scene().CreateObject("spawner").AddComponent<Spawner>();
    engine.Frame(0.01);
    // The object came during Update and wakes at once, but it gets no LateUpdate in that frame
    // because its Start has not run yet.
    EXPECT_THAT(calls, ElementsAre("late.Awake", "late.OnEnable"));
    calls.clear();
    engine.Frame(0.01);
    // FixedUpdate shows up here because two frames of 0.01 s add up to one physics step of 0.02 s.
    EXPECT_THAT(calls, ElementsAre("late.Start", "late.FixedUpdate", "late.Update",
                                   "late.LateUpdate", "late.IK"));
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
    Engine engine;
    // Built the way the scene loader builds: nothing wakes before the whole set is ready.
    scene().BeginConstruction();
    GameObject& disabled = scene().CreateObject("disabled");
    // Switched off before anything wakes, so OnEnable is never called on it.
    disabled.AddComponent<Recorder>().SetEnabled(false);
    GameObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>();
    child.AddComponent<platform::Animator>();
    // Only the two roots are handed over; the child belongs to the parent.
    scene().EndConstruction({&disabled, &parent});
    engine.Frame(0.01);
    // A disabled component still wakes; an object under an inactive parent does not.
    EXPECT_THAT(calls, ElementsAre("disabled.Awake"));

    calls.clear();
    // The child wakes for the first time now, so Awake and Start come along with OnEnable.
    parent.SetActive(true);
    engine.Frame(0.01);
    EXPECT_THAT(calls,
                ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.FixedUpdate",
                            "child.Update", "child.LateUpdate", "child.IK"));

    calls.clear();
    parent.SetActive(false);
    engine.Frame(0.01);
    EXPECT_THAT(calls, ElementsAre("child.OnDisable"));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    Engine engine;
    GameObject& doomed = Spawn("doomed");
    GameObject& other = Spawn("other");
    engine.Frame(0.01);
    calls.clear();

    // The handle does not keep the object alive; it turns false once the object is freed.
    platform::Ref<GameObject> handle(doomed);
    scene().Destroy(doomed);
    // Gone from queries and frame calls at once; torn down and freed when the frame ends.
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(scene().Find("doomed"), nullptr);
    EXPECT_TRUE(handle);
    engine.Frame(0.01);
    EXPECT_FALSE(handle);
    // The doomed object misses the frame's passes, and its last two hooks come after the other
    // object has had all of its own.
    EXPECT_THAT(calls, ElementsAre("other.FixedUpdate", "other.Update", "other.LateUpdate",
                                   "other.IK", "doomed.OnDisable", "doomed.OnDestroy"));

    calls.clear();
    // Destroys one component and not its object, so the object can still be asked for its recorder
    // afterwards.
    scene().Destroy(*other.GetComponent<Recorder>());
    engine.Frame(0.01);
    EXPECT_THAT(calls, ElementsAre("other.OnDisable", "other.OnDestroy"));
    EXPECT_EQ(other.GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, NamedMessagesReachEveryHandlerOnTheObject) {
    GameObject& audier = scene().CreateObject("Audier");
    std::vector<int> heard;
    auto& first = audier.AddComponent<Recorder>();
    auto& second = audier.AddComponent<Recorder>();
    // Handlers belong to a component, and two on one object may listen to the same name. std::get
    // throws if the argument holds another type, so sender and handler must agree on int.
    first.OnMessage("PlaySound",
                    [&](const platform::MessageArg& arg) { heard.push_back(std::get<int>(arg)); });
    second.OnMessage("PlaySound", [&](const platform::MessageArg& arg) {
        heard.push_back(10 * std::get<int>(arg));
    });
    EXPECT_TRUE(audier.SendMessage("PlaySound", 2));
    // Both handlers ran, in the order their components were added: 2 and 10 × 2.
    EXPECT_THAT(heard, ElementsAre(2, 20));
    // The result tells whether a handler was found: false for a name nobody listens to, and false
    // on an object without handlers.
    EXPECT_FALSE(audier.SendMessage("LangThis"));
    EXPECT_FALSE(scene().CreateObject("mute").SendMessage("PlaySound", 1));
    EXPECT_THAT(heard, ElementsAre(2, 20));
}

TEST_F(LifecycleTest, FindByTagSkipsInactiveAndDestroyedObjects) {
    // Created first, so it would be the first match if inactive objects were counted.
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetTag("Tree");
    hidden.SetActive(false);
    GameObject& first = scene().CreateObject("first");
    first.SetTag("Tree");
    GameObject& second = scene().CreateObject("second");
    second.SetTag("Tree");
    scene().CreateObject("rock").SetTag("Rigider");

    EXPECT_EQ(scene().FindWithTag("Tree"), &first);
    EXPECT_THAT(scene().FindGameObjectsWithTag("Tree"), ElementsAre(&first, &second));
    scene().Destroy(first);
    // Holds before any flush: destroying an object takes it out of the answers immediately.
    EXPECT_THAT(scene().FindGameObjectsWithTag("Tree"), ElementsAre(&second));
    EXPECT_THAT(scene().FindGameObjectsWithTag("Player"), IsEmpty());
}

// Type queries are kept between changes; each kind of change must show in the next answer.
TEST_F(LifecycleTest, TypeQueriesFollowEveryChangeOfTheScene) {
    GameObject& first = Spawn("first");
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = Spawn("child");
    child.transform().SetParent(&parent.transform(), false);
    const auto recorders = [&] { return scene().FindObjectsOfType<Recorder>(); };
    // Fetched up front, because the recorders are destroyed further down and their pointers are
    // then needed just for comparison.
    Recorder* const firstRecorder = first.GetComponent<Recorder>();
    Recorder* const childRecorder = child.GetComponent<Recorder>();
    EXPECT_THAT(recorders(), ElementsAre(firstRecorder, childRecorder));

    // The child itself stays active; it drops out because of its parent.
    parent.SetActive(false);
    EXPECT_THAT(recorders(), ElementsAre(firstRecorder));
    parent.SetActive(true);
    child.transform().SetParent(&first.transform(), false);
    Recorder& added = parent.AddComponent<Recorder>();
    // The new recorder was added last yet stands between the other two, so the answer is not in
    // the order in which components were added.
    EXPECT_THAT(recorders(), ElementsAre(firstRecorder, &added, childRecorder));
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), firstRecorder);

    // Only the recorder goes; its object and the child below it remain, so the child is still
    // listed.
    scene().Destroy(*firstRecorder);
    EXPECT_THAT(recorders(), ElementsAre(&added, childRecorder));
    scene().Destroy(first);  // takes the child with it
    EXPECT_THAT(recorders(), ElementsAre(&added));
    // Freeing the objects must change nothing, since they had already left the answers when they
    // were destroyed.
    scene().FlushDestroyed();
    EXPECT_THAT(recorders(), ElementsAre(&added));
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &added);

    // A kept answer follows a component of a derived type, and outlives changes of other types.
    const auto children = [&] { return scene().FindObjectsOfType<ChildRecorder>(); };
    // Asked while there is none, so that an empty answer is the one that has to be renewed when a
    // derived recorder arrives.
    EXPECT_THAT(children(), IsEmpty());
    GameObject& plain = scene().CreateObject("plain");
    ChildRecorder& derived = plain.AddComponent<ChildRecorder>();
    EXPECT_THAT(recorders(), ElementsAre(&added, &derived));
    EXPECT_THAT(children(), ElementsAre(&derived));
    // Creates and removes an unrelated object; the answer for the derived type must stay as it
    // was.
    scene().Destroy(scene().CreateObject("other"));
    EXPECT_THAT(children(), ElementsAre(&derived));
    plain.SetActive(false);
    EXPECT_THAT(recorders(), ElementsAre(&added));
    EXPECT_THAT(children(), IsEmpty());
}

TEST_F(LifecycleTest, FindTakesNamesAndPaths) {
    GameObject& canvas = scene().CreateObject("Canvas");
    GameObject& panel = scene().CreateObject("Panel", &canvas.transform());
    GameObject& label = scene().CreateObject("Label", &panel.transform());
    EXPECT_EQ(scene().Find("Canvas"), &canvas);
    EXPECT_EQ(scene().Find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(canvas.transform().Find("Panel/Label"), &label.transform());
    // A path must name each level: Label sits under Panel and not directly under Canvas. The
    // search from a transform starts with its children, so there the path leaves out Canvas
    // itself.
    EXPECT_EQ(scene().Find("Canvas/Label"), nullptr);
}

}  // namespace
