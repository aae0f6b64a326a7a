/*
 * Feeds hand-made SDL events to an SdlInput and checks what the static Input then reports for
 * mouse, keys, touches and axes. A frame opens with NextFrame, takes its events through Send and,
 * for touches and axes, is closed by EndFrame before the results are read. Input's state outlives
 * a test, so the fixture resets it before and after each one.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/SdlInput.h"

namespace platform {
namespace {

// A high-density window: 640×360 window units drawn with 1280×720 pixels.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        NextFrame();
    }
    void TearDown() override { Input::Reset(); }

    // A new frame ends one-frame answers such as GetKeyDown, while held keys stay held. The two
    // sizes give 2 pixels per window unit.
    void NextFrame() {
        Input::BeginFrame();
        input_.BeginFrame({640, 360}, {1280, 720});
    }
    void Send(SDL_Event event) { input_.Handle(event); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    SdlInput input_;
};

TEST_F(SdlInputTest, MouseIsInPixelsFromTheBottomLeft) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    Send(move);
    // SDL counts y downwards in window units, so x = 100 * 2 = 200 and y = 720 - 50 * 2 = 620.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200, 620));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 350;
    Send(press);
    // Input calls the right button 1, whereas SDL numbers it 3. The press also moves the pointer
    // by its own coordinates, without a motion event.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(20, 20));
}

TEST_F(SdlInputTest, KeysByNameWithBackAsEscapeAndRepeatsIgnored) {
    Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Send(Key(SDL_KEYDOWN, SDLK_n));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("n"));
    NextFrame();
    Send(Key(SDL_KEYDOWN, SDLK_n, 1));
    EXPECT_FALSE(Input::GetKeyDown("n"));
    EXPECT_TRUE(Input::GetKey("n"));
    Send(Key(SDL_KEYUP, SDLK_n));
    EXPECT_TRUE(Input::GetKeyUp("n"));
}

TEST_F(SdlInputTest, TouchesFollowFingersAndReuseFreedIds) {
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    input_.EndFrame(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].fingerId, 0);
    // Finger coordinates are fractions of the window from its top left: 0.25 * 1280 = 320 and (1 -
    // 0.25) * 720 = 540.
    EXPECT_EQ(Input::touches()[0].position, glm::vec2(320, 540));
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[1].fingerId, 1);

    NextFrame();
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    Send(Finger(SDL_FINGERUP, 78, 0.75f, 0.5f));
    input_.EndFrame(0.016f);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::touches()[0].deltaPosition, glm::vec2(320, 0));
    // A lifted finger is still listed in the frame of its release; its id 1 is free for finger 79
    // in the next one.
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Ended);

    NextFrame();
    Send(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.9f));
    input_.EndFrame(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touches()[1].fingerId, 1);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, ArrowsAndWasdDriveTheAxes) {
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Send(Key(SDL_KEYDOWN, SDLK_s));
    input_.EndFrame(0.1f);
    // The axis moves gradually towards the held key: 0.1 s gives 0.3, a rate of 3 per second.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.3f);
}

}  // namespace
}  // namespace platform
