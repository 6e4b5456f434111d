#include "ui/footer_controller.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

void FooterController::Init() {
    BaseBehaviour::Init();
    if (!text) {
        engine::Log::Error("The footer \"" + GetGameObject().Name() + "\" has no text.");
        return;
    }
    text->text = engine::Application::ProductName() + " v" + engine::Application::Version();
}
