#include "board/stage_prefab.h"

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "board/blinking_tile_component.h"
#include "board/collectable_controller.h"
#include "board/delayed_hazard_controller.h"
#include "board/hazard_controller.h"
#include "board/portable_tile_component.h"
#include "board/rotating_auto_tile_component.h"
#include "board/rotation_tile_behaviour.h"
#include "board/stage_controller.h"
#include "board/stage_look.h"
#include "board/tile_component.h"
#include "board/tile_vfx_controller.h"
#include "board/translating_tile_component.h"
#include "board/trapdoor_component.h"
#include "data/enum_names.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "platform/localized_text.h"
#include "ui/on_enable_scale_behaviour.h"

namespace {

using engine::GameObject;

// The yaw that turns a tile's forward (+z) onto its direction; a positive yaw turns +z towards +x.
float ForwardYaw(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return 90.0f;
        case Direction::Left:
            return 180.0f;
        case Direction::Up:
            return -90.0f;
        case Direction::Right:
        case Direction::None:
            break;
    }
    return 0.0f;
}

std::string CellName(const std::string& kind, int row, int column) {
    return kind + " " + std::to_string(row) + "," + std::to_string(column);
}

engine::MeshRenderer& AddMesh(GameObject& object, const std::string& mesh, const engine::Color& color,
                              const std::string& texture = {}) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material.color = color;
    renderer.material.mainTexture = texture;
    return renderer;
}

GameObject& AddPart(GameObject& parent, const std::string& name, const glm::vec3& localPosition,
                    const glm::vec3& localScale = glm::vec3(1.0f)) {
    GameObject& part = parent.CreateChild(name);
    part.GetTransform().localPosition = localPosition;
    part.GetTransform().localScale = localScale;
    return part;
}

engine::ParticleEmitter& AddEmitter(GameObject& object, const engine::ParticleSettings& settings) {
    auto& emitter = object.AddComponent<engine::ParticleEmitter>();
    emitter.settings = settings;
    return emitter;
}

// One slab of a tile body, hanging from the body's pivot.
void AddSlab(GameObject& body, const std::string& name, TileType type, float centre, float thickness) {
    GameObject& slab = AddPart(body, name, {0.0f, centre, 0.0f},
                               {stage_look::kSlabWidth, thickness, stage_look::kSlabWidth});
    AddMesh(slab, "Cube", stage_look::TileColor(type), stage_look::TileTexture(type));
}

GameObject& AddBody(GameObject& tile, TileType type) {
    GameObject& body = AddPart(tile, "Body", {0.0f, stage_look::kBodyHeight, 0.0f});
    AddSlab(body, "Slab", type, stage_look::kSlabOffset, stage_look::kSlabThickness);
    return body;
}

// Two faces in one body: the upper shows the first kind, and after a flip the lower, the second kind,
// lies where the upper was.
GameObject& AddBlinkingBody(GameObject& tile, const BlinkingTileDefinition& blinking) {
    GameObject& body = AddPart(tile, "Body", {0.0f, blinking.yPositions[0], 0.0f});
    const float half = stage_look::kSlabThickness / 2.0f;
    AddSlab(body, "UpperFace", blinking.types[0], stage_look::kSlabOffset + half / 2.0f, half);
    AddSlab(body, "LowerFace", blinking.types[1], stage_look::kSlabOffset - half / 2.0f, half);
    return body;
}

// The leaf hangs from a hinge along one edge, so that it swings down into the pit when it opens.
GameObject& AddTrapdoorBody(GameObject& tile) {
    GameObject& frame = AddPart(tile, "Frame", {0.0f, stage_look::kBodyHeight, 0.0f});
    AddSlab(frame, "Rim", TileType::Trapdoor, stage_look::kSlabOffset - 0.05f, 0.05f);
    const float hingeZ = -stage_look::kSlabWidth / 2.0f;
    GameObject& door = AddPart(tile, "Door", {0.0f, stage_look::kSurfaceY - 0.04f, hingeZ});
    GameObject& leaf = AddPart(door, "Leaf", {0.0f, 0.0f, -hingeZ},
                               {stage_look::kSlabWidth - 0.04f, 0.08f, stage_look::kSlabWidth - 0.04f});
    AddMesh(leaf, "Cube", stage_look::TileColor(TileType::Trapdoor), "TileTrapdoorLeaf");
    return door;
}

void AddArrow(GameObject& tile, float localYaw) {
    GameObject& arrow = AddPart(tile, "Arrow", {0.0f, stage_look::kSurfaceY + 0.01f, 0.0f}, glm::vec3(0.62f));
    arrow.GetTransform().SetLocalEulerAngles({0.0f, localYaw, 0.0f});
    AddMesh(arrow, "Plane", engine::colors::White, "TileArrow");
}

TileVFXController& AddEffects(GameObject& tile) {
    GameObject& effects = AddPart(tile, "Effects", {0.0f, stage_look::kSurfaceY, 0.0f});
    auto& controller = effects.AddComponent<TileVFXController>();

    GameObject& panel = AddPart(effects, "ActivePanel", {0.0f, 0.005f, 0.0f}, glm::vec3(0.9f));
    AddMesh(panel, "Plane", {1.0f, 1.0f, 1.0f, 0.12f}, "TileGlow");
    controller.isActivePanel = &panel;

    GameObject& burst = AddPart(effects, "OnZeroTilePS", {0.0f, 0.02f, 0.0f});
    controller.onZeroTilePS = &AddEmitter(burst, stage_look::FrostBurst());

    GameObject& shimmer = AddPart(effects, "OnZeroStopTilePS", {0.0f, 0.03f, 0.0f});
    auto& idle = AddEmitter(shimmer, stage_look::IdleShimmer());
    idle.shapeScale = {0.8f, 0.05f, 0.8f};
    controller.onZeroStopTilePS = &idle;

    GameObject& icon = AddPart(effects, "ValidIcon", {0.0f, 0.02f, 0.0f}, glm::vec3(0.34f));
    AddMesh(icon, "Plane", {1.0f, 1.0f, 1.0f, 0.92f}, "ValidMoveDot");
    auto& pop = icon.AddComponent<OnEnableScaleBehaviour>();
    pop.animationData = stage_look::ValidIconPop();
    controller.isValidIcon = &pop;
    return controller;
}

HazardController& AddHazard(GameObject& tile, const HazardDefinition& definition) {
    const glm::vec3 onSurface{0.0f, stage_look::kSurfaceY, 0.0f};
    const glm::vec3 spikeSize{0.72f, 0.36f, 0.72f};
    if (!definition.delayed) {
        // Comes up the moment the zero stands on the tile.
        GameObject& hazard = AddPart(tile, "Hazard", onSurface);
        hazard.SetActive(false);
        auto& controller = hazard.AddComponent<HazardController>();
        controller.type = definition.type;
        auto& trigger = hazard.AddComponent<engine::BoxCollider>();
        trigger.center = {0.0f, spikeSize.y / 2.0f, 0.0f};
        trigger.size = spikeSize;
        AddMesh(AddPart(hazard, "Spikes", trigger.center, spikeSize), "Cube", {0.55f, 0.12f, 0.16f, 1.0f},
                "HazardSpikes");
        return controller;
    }
    GameObject& holder = AddPart(tile, "DelayedHazard", onSurface);
    auto& controller = holder.AddComponent<DelayedHazardController>();
    controller.type = definition.type;
    controller.delayTime = definition.delayTime;
    controller.activeTime = definition.activeTime;
    GameObject& part = AddPart(holder, "HazardPart", glm::vec3(0.0f));
    auto& trigger = part.AddComponent<engine::BoxCollider>();
    trigger.center = {0.0f, spikeSize.y / 2.0f, 0.0f};
    trigger.size = spikeSize;
    part.AddComponent<HazardPartTrigger>().hazardController = &controller;
    AddMesh(AddPart(part, "Flames", trigger.center, spikeSize), "Cube", {1.0f, 0.4f, 0.2f, 0.9f},
            "HazardFlames");
    controller.hazard = &part;
    controller.ps = &AddEmitter(AddPart(holder, "Embers", glm::vec3(0.0f)), stage_look::HazardEmbers());
    return controller;
}

// The tile component of the tile's behaviour, with its body and, for arrows, the arrow.
TileComponent& AddTileComponent(GameObject& object, const TileDefinition& definition) {
    return std::visit(
        [&](const auto& behaviour) -> TileComponent& {
            using Behaviour = std::decay_t<decltype(behaviour)>;
            const bool isArrow = definition.type == TileType::Auto;
            if constexpr (std::is_same_v<Behaviour, TranslatingTileDefinition>) {
                auto& tile = object.AddComponent<TranslatingTileComponent>();
                tile.mode = behaviour.mode;
                tile.move = behaviour.move;
                tile.animationData = behaviour.animationData;
                AddBody(object, definition.type);
                if (isArrow) AddArrow(object, 0.0f);
                return tile;
            } else if constexpr (std::is_same_v<Behaviour, PortableTileDefinition>) {
                auto& tile = object.AddComponent<PortableTileComponent>();
                tile.move = behaviour.move;
                AddBody(object, definition.type);
                if (isArrow) AddArrow(object, 0.0f);
                return tile;
            } else if constexpr (std::is_same_v<Behaviour, RotatingAutoTileDefinition>) {
                auto& tile = object.AddComponent<RotatingAutoTileComponent>();
                tile.time = behaviour.time;
                tile.animationData = behaviour.animationData;
                tile.directions = behaviour.directions;
                AddBody(object, definition.type);
                // Turned to a direction's yaw, a tile's +x points that way: the arrow points along it.
                AddArrow(object, 90.0f);
                return tile;
            } else if constexpr (std::is_same_v<Behaviour, SpinningTileDefinition>) {
                auto& tile = object.AddComponent<RotationTileBehaviour>();
                tile.speed = behaviour.speed;
                tile.body = &AddBody(object, definition.type);
                if (isArrow) AddArrow(*tile.body, 0.0f);
                return tile;
            } else if constexpr (std::is_same_v<Behaviour, BlinkingTileDefinition>) {
                auto& tile = object.AddComponent<BlinkingTileComponent>();
                tile.types = behaviour.types;
                tile.delay = behaviour.delay;
                tile.time = behaviour.time;
                tile.yPositions = behaviour.yPositions;
                tile.body = &AddBlinkingBody(object, behaviour);
                return tile;
            } else if constexpr (std::is_same_v<Behaviour, TrapdoorDefinition>) {
                auto& tile = object.AddComponent<TrapdoorComponent>();
                tile.animationData = behaviour.animationData;
                tile.body = &AddTrapdoorBody(object);
                return tile;
            } else {
                auto& tile = object.AddComponent<TileComponent>();
                AddBody(object, definition.type);
                if (isArrow) AddArrow(object, 0.0f);
                return tile;
            }
        },
        definition.behaviour);
}

TileComponent& BuildTile(GameObject& board, const TileDefinition& definition) {
    GameObject& object = board.CreateChild(CellName("Tile", definition.row, definition.column));
    object.SetLayer(static_cast<int>(LayerID::Ground));
    object.GetTransform().localPosition = definition.position;
    // A rotating arrow turns itself to its first direction when shown.
    if (!std::holds_alternative<RotatingAutoTileDefinition>(definition.behaviour))
        object.GetTransform().SetLocalEulerAngles({0.0f, ForwardYaw(definition.direction), 0.0f});
    TileComponent& tile = AddTileComponent(object, definition);
    tile.type = definition.type;
    tile.usesType = definition.usesType;
    tile.doesHide = definition.doesHide;
    if (definition.hasEffects) tile.vfxController = &AddEffects(object);
    if (definition.hazard) tile.hazardController = &AddHazard(object, *definition.hazard);
    return tile;
}

engine::Prefab PickUpBurstPrefab(CollectableType type) {
    return {ToString(type) + "PickUp",
            [type](GameObject& root) { AddEmitter(root, stage_look::PickUpBurst(type)); }};
}

void BuildCollectable(GameObject& parent, const CollectableDefinition& definition) {
    GameObject& object = parent.CreateChild(ToString(definition.type) + " " + ToString(definition.id));
    object.GetTransform().localPosition = {definition.position.x, stage_look::kCollectableY,
                                           definition.position.z};
    auto& collectable = object.AddComponent<CollectableController>();
    collectable.id = definition.id;
    collectable.type = definition.type;
    collectable.animationData = definition.animationData;
    collectable.disableAnimationData = definition.disableAnimationData;
    collectable.onCollisionPSAsset = PickUpBurstPrefab(definition.type);
    object.AddComponent<engine::SphereCollider>().radius = 0.32f;
    if (definition.type == CollectableType::Cherry) {
        AddMesh(AddPart(object, "Berry", {0.0f, -0.06f, 0.0f}, glm::vec3(0.42f)), "Sphere",
                {0.88f, 0.12f, 0.22f, 1.0f}, "Cherry");
        AddMesh(AddPart(object, "Stem", {0.0f, 0.2f, 0.0f}, {0.05f, 0.24f, 0.05f}), "Cube",
                {0.36f, 0.62f, 0.24f, 1.0f});
    } else {
        AddMesh(AddPart(object, "Coin", glm::vec3(0.0f), {0.42f, 0.42f, 0.08f}), "Cube",
                {1.0f, 0.82f, 0.28f, 1.0f}, "Deko");
    }
}

LocalizedText& BuildBillboard(GameObject& parent, const glm::vec3& position) {
    GameObject& billboard = parent.CreateChild("Billboard");
    billboard.GetTransform().localPosition = {position.x, stage_look::kBillboardY, position.z};
    AddMesh(AddPart(billboard, "Sign", glm::vec3(0.0f), {3.2f, 0.9f, 1.0f}), "Quad",
            {0.96f, 0.98f, 1.0f, 0.85f}, "Billboard");
    // The level's name in deep ice blue on the pale sign; it takes no presses.
    auto& text = billboard.AddComponent<engine::Text>();
    text.color = {0.16f, 0.3f, 0.46f, 1.0f};
    text.raycastTarget = false;
    return billboard.AddComponent<LocalizedText>();
}

}  // namespace

std::vector<TileComponent*> BuildBoardTiles(GameObject& board, const StageDefinition& stage) {
    std::vector<TileComponent*> tiles;
    tiles.reserve(stage.tiles.size());
    for (const TileDefinition& definition : stage.tiles) tiles.push_back(&BuildTile(board, definition));
    for (std::size_t i = 0; i < stage.tiles.size(); ++i)
        if (const auto child = stage.tiles[i].child; child && *child < tiles.size())
            tiles[i]->child = tiles[*child];
    return tiles;
}

engine::Prefab BuildStagePrefab(const StageDefinition& stage) {
    engine::Prefab prefab;
    prefab.name = "Stage." + ToString(stage.levelID);
    prefab.active = false;
    prefab.build = [stage](GameObject& root) {
        auto& controller = root.AddComponent<StageController>();
        controller.levelID = stage.levelID;
        BuildBoardTiles(root.CreateChild("Board"), stage);
        GameObject& collectables = root.CreateChild("Collectables");
        for (const CollectableDefinition& definition : stage.collectables)
            BuildCollectable(collectables, definition);
        controller.billboard = &BuildBillboard(root, stage.billboardPosition);
    };
    return prefab;
}
