#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "support/scoped_screen.h"

namespace engine {
namespace {

std::string Point(const glm::vec2& p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

// Writes down every pointer notification its object gets.
class PointerRecorder : public Component,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}

    void OnPointerClick(const PointerEventData& e) override { Write("click", e.position); }
    void OnBeginDrag(const PointerEventData& e) override { Write("begin", e.position); }
    void OnDrag(const PointerEventData& e) override {
        Write("drag", e.position);
        log_.back() += " from " + Point(e.pressPosition) + " by " + Point(e.delta);
    }
    void OnEndDrag(const PointerEventData& e) override { Write("end", e.position); }

private:
    void Write(const std::string& what, const glm::vec2& at) {
        log_.push_back(GetGameObject().Name() + " " + what + " " + Point(at));
    }
    std::vector<std::string>& log_;
};

// A 1000 × 2000 screen over a board seen straight from above: 100 pixels are one world unit, the screen's
// centre (500, 1000) is the world's origin, +x to the right and +z upward on screen. A zero stands at the
// origin on a wide ground.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().localPosition = {0, 10, 0};
        cameraObject.GetTransform().SetLocalEulerAngles({90, 0, 0});
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 10.0f;

        ground = &scene.CreateObject("Ground");
        ground->SetLayer(9);
        ground->GetTransform().localPosition = {0, -0.5f, 0};
        ground->AddComponent<BoxCollider>().size = {100, 1, 100};
        ground->AddComponent<PointerRecorder>(log);

        zero = &scene.CreateObject("Zero");
        zero->SetLayer(8);
        zero->AddComponent<SphereCollider>();
        zero->AddComponent<PointerRecorder>(log);
    }

    InputSystem& Input() { return scene.Service<InputSystem>(); }
    void Frame() { scene.AdvanceFrame(1.0f / 60.0f); }
    void Tap(const glm::vec2& at) {
        Input().PressPointer(at);
        Input().ReleasePointer(at);
        Frame();
    }
    // An interface covering a screen rectangle, in a canvas of the screen's own size.
    GameObject& Element(const std::string& name, const glm::vec2& min, const glm::vec2& max,
                        GameObject* parent = nullptr) {
        if (canvas == nullptr) {
            canvas = &scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>().referenceResolution = {1000, 2000};
        }
        GameObject& element = scene.CreateObject(name, parent ? parent : canvas);
        auto& rect = element.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        if (parent != nullptr)
            rect.anchoredPosition = min - parent->GetComponent<RectTransform>()->ScreenCorners()[0];
        else
            rect.anchoredPosition = min;
        rect.sizeDelta = max - min;
        element.AddComponent<Image>();
        return element;
    }

    ScopedScreen screen{{1000, 2000, 160.0f}};
    Scene scene;
    Camera* camera = nullptr;
    GameObject* ground = nullptr;
    GameObject* zero = nullptr;
    GameObject* canvas = nullptr;
    std::vector<std::string> log;
    const glm::vec2 onZero{500, 1000};
    const glm::vec2 onGround{800, 1500};
};

TEST_F(InputSystemTest, APressAndReleaseOnTheSameObjectIsAClickOnIt) {
    Tap(onZero);
    Tap(onGround);
    EXPECT_EQ(log, (std::vector<std::string>{"Zero click (500,1000)", "Ground click (800,1500)"}));
}

TEST_F(InputSystemTest, AReleaseOverAnotherObjectIsNoClick) {
    Input().PressPointer(onZero);
    Input().ReleasePointer(onGround);
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputSystemTest, APressBecomesADragOnceItHasMovedTheThreshold) {
    Input().PressPointer(onZero);
    Input().MovePointer(onZero + glm::vec2(6, 7));  // 9.2 pixels: still a press.
    Frame();
    EXPECT_TRUE(log.empty());

    Input().MovePointer(onZero + glm::vec2(6, 8));  // 10 pixels: a drag, and its first movement.
    Input().MovePointer(onZero + glm::vec2(6, 8));  // Not a movement.
    Input().MovePointer(onZero + glm::vec2(300, 8));
    Frame();
    Input().ReleasePointer(onZero + glm::vec2(0, 0));  // Back over the zero: the drag ends, no click.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Zero begin (506,1008)",
                       "Zero drag (506,1008) from (500,1000) by (0,1)",
                       "Zero drag (800,1008) from (500,1000) by (294,0)",
                       "Zero end (500,1000)",
                   }));
}

TEST_F(InputSystemTest, APressThatNeverReachesTheThresholdIsStillAClick) {
    Input().SetDragThreshold(25);
    Input().PressPointer(onZero);
    Input().MovePointer(onZero + glm::vec2(0, 24));
    Input().ReleasePointer(onZero + glm::vec2(0, 24));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Zero click (500,1024)"}));

    Input().SetDragThreshold(-5);
    EXPECT_EQ(Input().DragThreshold(), 0);
}

TEST_F(InputSystemTest, HandlersAreFoundOnTheParentsOfWhatIsHit) {
    GameObject& body = scene.CreateObject("Body", zero);
    body.GetTransform().localPosition = {3, 0, 0};
    body.AddComponent<BoxCollider>();
    Tap({800, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"Zero click (800,1000)"}));
}

TEST_F(InputSystemTest, TheCamerasEventMaskChoosesWhatTheRaySees) {
    camera->eventMask = layers::MaskOf({9});
    Tap(onZero);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground click (500,1000)"}));
}

TEST_F(InputSystemTest, AnElementAboveTheBoardTakesTheClick) {
    GameObject& panel = Element("PauseButton", {400, 900}, {600, 1100});
    int clicks = 0;
    auto& button = panel.AddComponent<Button>();
    button.OnClick().Connect([&] { ++clicks; });

    Tap(onZero);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    // An element that does not take rays lets the press through to the board.
    panel.GetComponent<Image>()->raycastTarget = false;
    Tap(onZero);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zero click (500,1000)"}));

    // A button that is not interactable still covers the board, but calls no one.
    panel.GetComponent<Image>()->raycastTarget = true;
    button.SetInteractable(false);
    Tap(onZero);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(InputSystemTest, TheTopmostElementInDrawingOrderTakesThePress) {
    GameObject& back = Element("Back", {0, 0}, {1000, 2000});
    back.AddComponent<PointerRecorder>(log);
    GameObject& front = Element("Front", {400, 900}, {600, 1100});
    front.AddComponent<PointerRecorder>(log);
    Tap(onZero);
    Tap(onGround);

    // A canvas sorted above draws, and is pressed, first.
    GameObject& popup = scene.CreateObject("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 1;
    GameObject& cover = scene.CreateObject("Cover", &popup);
    cover.AddComponent<RectTransform>().StretchToParent();
    cover.AddComponent<Image>();
    cover.AddComponent<PointerRecorder>(log);
    Tap(onZero);
    EXPECT_EQ(log, (std::vector<std::string>{"Front click (500,1000)", "Back click (800,1500)",
                                             "Cover click (500,1000)"}));
}

TEST_F(InputSystemTest, WhatAMaskClipsAwayCannotBePressed) {
    GameObject& window = Element("Window", {0, 0}, {1000, 1200});
    window.GetComponent<Image>()->raycastTarget = false;
    window.AddComponent<RectMask>();
    GameObject& row = Element("Row", {0, 1100}, {1000, 1300}, &window);
    row.AddComponent<PointerRecorder>(log);
    Tap({500, 1150});
    Tap({500, 1250});  // On the row, but outside the window: the ground gets it.
    EXPECT_EQ(log, (std::vector<std::string>{"Row click (500,1150)", "Ground click (500,1250)"}));
}

TEST_F(InputSystemTest, AnInactiveObjectIsNotPressed) {
    zero->SetActive(false);
    Tap(onZero);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground click (500,1000)"}));
}

// Reads the Escape key in its every-frame hook.
class EscapeReader : public Component {
public:
    std::vector<bool> downs;

protected:
    void Update() override { downs.push_back(GetScene().Service<InputSystem>().GetKeyDown(Key::Escape)); }
};

TEST_F(InputSystemTest, EscapeWentDownOnlyInTheFrameItWasPressed) {
    auto& reader = scene.CreateObject("Reader").AddComponent<EscapeReader>();
    Input().PressKey(Key::Escape);
    Frame();
    Frame();
    EXPECT_TRUE(Input().GetKey(Key::Escape));
    Input().PressKey(Key::Escape);  // Held: a repeat is not a new press.
    Frame();
    Input().ReleaseKey(Key::Escape);
    Input().PressKey(Key::Escape);
    Frame();
    EXPECT_EQ(reader.downs, (std::vector<bool>{true, false, false, true}));
}

TEST_F(InputSystemTest, ReturnClicksTheTopmostDefaultButtonThatNothingCovers) {
    std::vector<std::string> clicked;
    const auto button = [&](GameObject& element, bool isDefault) {
        auto& b = element.AddComponent<Button>();
        b.isDefault = isDefault;
        b.OnClick().Connect([&clicked, &element] { clicked.push_back(element.Name()); });
    };
    GameObject& menuContinue = Element("Menu.Continue", {100, 100}, {300, 200});
    button(menuContinue, true);
    GameObject& cardYes = Element("Card.Yes", {400, 100}, {600, 200});
    button(cardYes, true);
    GameObject& cardClose = Element("Card.Close", {700, 100}, {800, 200});
    button(cardClose, false);
    const auto pressReturn = [&] {
        Input().PressKey(Key::Return);
        Input().ReleaseKey(Key::Return);
        Frame();
    };

    pressReturn();  // Both are default buttons; the one drawn last is on top.
    cardYes.SetActive(false);
    GameObject& veil = Element("Veil", {0, 0}, {1000, 2000});
    pressReturn();  // The veil covers the menu's button: nothing is pressed.
    veil.SetActive(false);
    menuContinue.GetComponent<Button>()->SetInteractable(false);
    pressReturn();  // A button that cannot be pressed is passed over.
    menuContinue.GetComponent<Button>()->SetInteractable(true);
    pressReturn();
    EXPECT_EQ(clicked, (std::vector<std::string>{"Card.Yes", "Menu.Continue"}));
}

}  // namespace
}  // namespace engine
