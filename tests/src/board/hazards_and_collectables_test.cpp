#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/collectable_controller.h"
#include "board/delayed_hazard_controller.h"
#include "board/hazard_controller.h"
#include "board/stage_look.h"
#include "board/vfx_system.h"
#include "engine/effects/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "src/audio/counted_sound_effects.h"
#include "src/board/board_fixture.h"
#include "src/vector_printing.h"

namespace {

// A stage with the effects system beside it, a body that touches like a zero, and a record of what the
// hazards, collectables and board sounds report.
class HazardsAndCollectablesTest : public BoardTest {
protected:
    HazardsAndCollectablesTest() {
        effects = &scene.CreateObject("Effects").AddComponent<VFXSystem>();
        hazards = HazardController::OnZeroTriggerEnterEvent.Connect(
            [this](HazardType type) { hazardEvents.push_back(type); });
        pickUps =
            CollectableController::TriggerEnterEvent.Connect([this](CollectableID id, CollectableType type) {
                pickUpEvents.push_back({id, type});
            });
    }

    std::uint64_t Bites() const { return sounds.Plays("Bite"); }

    // A round body standing on the board as a zero does; zeros touch on layer Zero.
    engine::GameObject& Body(int layer = static_cast<int>(LayerID::Zero)) {
        engine::GameObject& body = scene.CreateObject("Body");
        body.SetLayer(layer);
        auto& collider = body.AddComponent<engine::SphereCollider>();
        collider.center = {0.0f, stage_look::kSurfaceY + 0.4f, 0.0f};
        collider.radius = 0.4f;
        return body;
    }

    // Slides the body along the row at a zero's pace, 0.16 s per cell.
    void Slide(engine::GameObject& body, float fromColumn, float toColumn) {
        const float step = kFrame / 0.16f;
        for (float z = fromColumn; z <= toColumn; z += step) {
            body.GetTransform().localPosition = {0.0f, 0.0f, z};
            Frames(1);
        }
        body.GetTransform().localPosition = {0.0f, 0.0f, toColumn};
        Frames(1);
    }

    VFXSystem* effects = nullptr;
    CountedSoundEffects sounds{scene, {"Bite"}};
    std::vector<HazardType> hazardEvents;
    std::vector<std::pair<CollectableID, CollectableType>> pickUpEvents;
    engine::ScopedConnection hazards;
    engine::ScopedConnection pickUps;
};

TEST_F(HazardsAndCollectablesTest, AZeroSlidingThroughACherryBitesItOnceAndItIsBackNextPlay) {
    LoadStage(
        "|S...E\n"
        "collectable Cherry Collectable002 0,2\n");
    CollectableController& cherry = *stage->collectables.at(0);
    const glm::vec3 fullSize = cherry.GetTransform().localScale;
    engine::GameObject& zero = Body();

    Slide(zero, 0.0f, 1.0f);
    EXPECT_TRUE(pickUpEvents.empty());
    Slide(zero, 1.0f, 4.0f);
    EXPECT_EQ(pickUpEvents, (std::vector<std::pair<CollectableID, CollectableType>>{
                                {CollectableID::Collectable002, CollectableType::Cherry}}));
    EXPECT_EQ(Bites(), 1u);
    ASSERT_EQ(effects->GetGameObject().Children().size(), 1u) << "the pick-up burst, made on first use";
    engine::GameObject& burst = *effects->GetGameObject().Children()[0];
    EXPECT_EQ(burst.GetTransform().Position(), cherry.GetTransform().Position());
    EXPECT_TRUE(burst.GetComponent<engine::ParticleEmitter>()->IsPlaying());
    Advance(0.35f);
    EXPECT_FALSE(cherry.IsActive()) << "shrunk away";
    EXPECT_EQ(cherry.GetTransform().localScale, glm::vec3(0.0f));

    ReplayStage();
    EXPECT_TRUE(cherry.IsActive());
    EXPECT_EQ(cherry.GetTransform().localScale, fullSize);
    Slide(zero, 0.0f, 4.0f);
    EXPECT_EQ(pickUpEvents.size(), 2u) << "every play offers the cherry again";
    EXPECT_EQ(effects->GetGameObject().Children().size(), 1u) << "one burst, reused";
}

TEST_F(HazardsAndCollectablesTest, ACollectableShrinkingAwayTakesNoSecondPickUp) {
    LoadStage("|S...E\ncollectable Deko Collectable001 0,2\n");
    engine::GameObject& zero = Body();
    // Through it, off it and back into it, all within its shrink.
    for (float column : {2.0f, 4.0f, 2.0f}) {
        zero.GetTransform().localPosition = {0.0f, 0.0f, column};
        Frames(3);
    }
    EXPECT_TRUE(stage->collectables[0]->IsActive()) << "still shrinking";
    EXPECT_EQ(pickUpEvents.size(), 1u);
    EXPECT_EQ(Bites(), 1u);
}

TEST_F(HazardsAndCollectablesTest, OnlyBodiesOnTheZeroLayerSetOffHazardsAndCollectables) {
    const struct {
        const char* name;
        int layer;
        std::size_t events;
    } cases[] = {
        {"a zero", static_cast<int>(LayerID::Zero), 1},
        {"the zero's own object layer", 4, 0},
        {"the ground", static_cast<int>(LayerID::Ground), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hazardEvents.clear();
        pickUpEvents.clear();
        LoadStage(
            "legend x Regular hazard=plain hazardType=Soft\n"
            "|S.xE\n"
            "collectable Cherry Collectable001 0,1\n");
        engine::GameObject& body = Body(c.layer);
        Slide(body, 0.0f, 2.0f);
        TileAt(0, 2).isZeroTile = true;
        Frames(3);
        EXPECT_EQ(pickUpEvents.size(), c.events);
        ASSERT_EQ(hazardEvents.size(), c.events);
        if (c.events) {
            EXPECT_EQ(hazardEvents[0], HazardType::Soft);
        }
        body.SetActive(false);
        stage->Hide();
    }
}

TEST_F(HazardsAndCollectablesTest, ADelayedHazardComesOnItsDelayAfterTheZeroSteppedOnEvenIfItHasLeft) {
    LoadStage(
        "legend d Regular hazard=delayed delayTime=1 activeTime=1\n"
        "|SdE\n");
    TileComponent& tile = TileAt(0, 1);
    auto& hazard = dynamic_cast<DelayedHazardController&>(*tile.hazardController);
    EXPECT_FALSE(hazard.hazard->ActiveSelf());
    engine::GameObject& zero = Body();
    zero.GetTransform().localPosition = {0, 0, 1};
    tile.isZeroTile = true;
    Advance(0.5f);
    zero.GetTransform().localPosition = {0, 0, 2};
    tile.isZeroTile = false;
    Advance(0.45f);  // 0.95 s
    EXPECT_FALSE(hazard.hazard->ActiveSelf());
    EXPECT_TRUE(hazard.warning->IsPlaying()) << "it warns before it turns";
    Advance(0.1f);  // 1.05 s
    EXPECT_TRUE(hazard.hazard->ActiveSelf());
    EXPECT_TRUE(hazard.ps->IsPlaying());
    EXPECT_FALSE(hazard.warning->IsPlaying());
    Advance(0.9f);  // 1.95 s
    EXPECT_TRUE(hazard.hazard->ActiveSelf());
    Advance(0.15f);  // 2.1 s: off an active time after it came on
    EXPECT_FALSE(hazard.hazard->ActiveSelf());
    EXPECT_FALSE(hazard.ps->IsPlaying());
    EXPECT_TRUE(hazardEvents.empty()) << "the zero had gone";
}

TEST_F(HazardsAndCollectablesTest, ADelayedHazardCatchesAZeroStillOnItsTile) {
    LoadStage(
        "legend d Regular hazard=delayed delayTime=1 activeTime=1\n"
        "|SdE\n");
    TileComponent& tile = TileAt(0, 1);
    engine::GameObject& zero = Body();
    zero.GetTransform().localPosition = {0, 0, 1};
    tile.isZeroTile = true;
    Advance(0.95f);
    EXPECT_TRUE(hazardEvents.empty());
    Advance(0.1f);
    EXPECT_EQ(hazardEvents, std::vector<HazardType>{HazardType::Hard});
}

}  // namespace
