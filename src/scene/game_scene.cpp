#include "scene/game_scene.h"

#include "audio/audio_system.h"
#include "board/hint_controller.h"
#include "board/hint_markers_controller.h"
#include "board/level_controller.h"
#include "board/stages_controller.h"
#include "board/vfx_system.h"
#include "engine/audio/audio_player.h"
#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_controller.h"
#include "input/camera_controller.h"
#include "input/camera_rig.h"
#include "input/keyboard_play_controller.h"
#include "input/touch_panel_controller.h"
#include "input/touch_panel_id.h"
#include "platform/localization_tables.h"
#include "rules/play_types.h"
#include "scene/panel_layouts.h"
#include "screens/game_over_screen_controller.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "screens/main_menu_screen_controller.h"
#include "screens/screen_layouts.h"
#include "screens/settings_panel_controller.h"
#include "screens/title_screen_controller.h"
#include "screens/title_stage_prefab.h"
#include "ui/view_controller.h"
#include "zeros/zero_prefab.h"
#include "zeros/zeros_controller.h"

namespace {

// Layer 0 holds the zeros' touch panels; the ground and the background panels have a layer of their own,
// which the triggers of the zeros (their object, and their trigger on layer Zero) and of the collectables
// ignore.
constexpr int kDefaultLayer = 0;
constexpr int kZeroObjectLayer = 4;
constexpr int kPanelLayer = static_cast<int>(LayerID::Ground);
// Where the camera looks when it rests: the middle of a 6 × 6 board.
constexpr glm::vec3 kBoardFocus{2.5f, 0.0f, 2.5f};

TouchPanelController& BuildTouchPanel(engine::Scene& scene, TouchPanelID id, const glm::vec3& center,
                                      const glm::vec3& size) {
    engine::GameObject& object = scene.CreateObject(id == TouchPanelID::Background ? "Background" : "Ground");
    object.SetLayer(kPanelLayer);
    object.GetTransform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>().size = size;
    TouchPanelController& panel = object.AddComponent<TouchPanelController>();
    panel.SetID(id == TouchPanelID::Background ? "Background" : "Ground");
    return panel;
}

void BuildAudio(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Audio");
    auto& audio = object.AddComponent<AudioSystem>();
    engine::AudioPlayer& music = object.CreateChild("Music").AddComponent<engine::AudioPlayer>();
    music.settings.volume = 0.6f;
    audio.musicSources.push_back(&music);
    audio.sfxSources.push_back(&object.CreateChild("SFX").AddComponent<engine::AudioPlayer>());
    audio.LoadClips("Sounds");
}

// The interface: every screen and panel on one canvas, in drawing order, the door over everything.
ViewController& BuildInterface(engine::Scene& scene, engine::GameObject& viewObject) {
    engine::GameObject& canvas = scene.CreateObject("Interface");
    // Laid out for a 9:16 phone; taller phones and wider tablets get the room left over.
    canvas.AddComponent<engine::Canvas>().expand = true;
    canvas.AddComponent<engine::RectTransform>();

    auto& view = viewObject.AddComponent<ViewController>();
    view.titleScreenController = &BuildTitleScreen(canvas);
    view.levelScreenController = &BuildLevelScreen(canvas);
    view.mainMenuScreenController = &BuildMainMenuScreen(canvas);
    view.levelCompleteScreenController = &BuildLevelCompleteScreen(canvas);
    view.gameOverScreenController = &BuildGameOverScreen(canvas);
    view.settingsPanelController = &BuildSettingsPanel(canvas);
    view.footerController = &BuildFooter(canvas);
    view.loaderController = &BuildLoader(canvas);
    view.rateUsPanelController = &BuildNotificationPanel(canvas, "RateUs");
    view.notificationPanelController = &BuildNotificationPanel(canvas, "Notification");
    view.transitionPanelController = &BuildTransitionPanel(canvas);
    return view;
}

}  // namespace

GameScene BuildGameScene(engine::Scene& scene) {
    GameScene built;
    // The title screen shows texts before the login sets the player's language: the tables' own choice
    // until then.
    LocalizationTables::Load("Localization");
    scene.Service<engine::InputSystem>();
    engine::Physics& physics = scene.Service<engine::Physics>();
    for (int layer : {kDefaultLayer, kZeroObjectLayer, static_cast<int>(LayerID::Zero)})
        physics.IgnoreLayerCollision(kPanelLayer, layer);

    CameraRigDefinition rig;
    rig.focus = kBoardFocus;
    built.cameraController = &BuildCameraRig(scene, rig);
    // The pointer reaches the zeros' panels and the ground and background panels, nothing else of the
    // board (collectables, tiles, the zeros' own triggers).
    built.cameraController->GetGameObject().GetComponent<engine::Camera>()->eventMask =
        engine::layers::MaskOf({kDefaultLayer, kPanelLayer});

    TouchPanelController& groundPanel = BuildTouchPanel(
        scene, TouchPanelID::Ground, kBoardFocus - glm::vec3(0.0f, 0.6f, 0.0f), {12.0f, 0.1f, 12.0f});
    built.backgroundPanel =
        &BuildTouchPanel(scene, TouchPanelID::Background, kBoardFocus - glm::vec3(0.0f, 20.0f, 0.0f),
                         {1000.0f, 0.1f, 1000.0f});
    BuildAudio(scene);

    const engine::Prefab zeroAsset = MakeZeroPrefab();
    engine::GameObject& stagesObject = scene.CreateObject("Stages");
    auto& stages = stagesObject.AddComponent<StagesController>();
    stages.titleStageAsset = LoadTitleStagePrefab(zeroAsset);

    engine::GameObject& zerosObject = scene.CreateObject("Zeros");
    auto& zeros = zerosObject.AddComponent<ZerosController>();
    zeros.zeroAsset = zeroAsset;
    engine::GameObject& effectsObject = scene.CreateObject("Effects");
    auto& effects = effectsObject.AddComponent<VFXSystem>();

    // The game controller's object is built hidden and shown last: the controller's creation sets up the
    // interface and the level and enters the first state, so everything has to stand by then.
    engine::GameObject& gameObject = scene.Instantiate({"Game", nullptr, false});
    built.viewController = &BuildInterface(scene, gameObject);
    built.levelController = &gameObject.AddComponent<LevelController>();
    built.levelController->stagesController = &stages;
    built.levelController->zerosController = &zeros;
    built.levelController->vfxSystem = &effects;
    built.levelController->cameraController = built.cameraController;
    built.levelController->hintController = &gameObject.AddComponent<HintController>();
    built.levelController->hintController->markers = &BuildHintMarkers(scene);
    const engine::Canvas* canvas =
        engine::FindCanvas(built.viewController->levelScreenController->GetGameObject());
    built.cameraController->topBarShare = [canvas] {
        const float screenHeight = engine::Screen::Size().y;
        return canvas != nullptr && screenHeight > 0.0f
                   ? LevelBarDepth() * canvas->ScaleFactor() / screenHeight
                   : 0.0f;
    };
    built.gameController = &gameObject.AddComponent<GameController>();
    built.gameController->viewController = built.viewController;
    built.gameController->levelController = built.levelController;
    built.gameController->groundPanel = &groundPanel;
    built.gameController->backgroundPanel = built.backgroundPanel;
    auto& keyboard = gameObject.AddComponent<KeyboardPlayController>();
    keyboard.gameController = built.gameController;
    keyboard.levelController = built.levelController;
    keyboard.backgroundPanel = built.backgroundPanel;
    gameObject.SetActive(true);
    return built;
}
