#include "ui/model_bindings.h"

#include <mutex>

#include "play/play.h"
#include "services/currency.h"
#include "ui/binding_registry.h"

void RegisterModelBindings() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        BindingRegistry<Currency>::Field("value", &Currency::value);
        BindingRegistry<Play>::Property("CollectableCount",
                                        [](const Play& play) { return play.CollectableCount(); });
    });
}
