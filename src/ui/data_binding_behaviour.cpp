#include "ui/data_binding_behaviour.h"

#include <algorithm>

#include "ui/model_bindings.h"

DataBindingBehaviour::DataBindingBehaviour() { RegisterModelBindings(); }

void DataBindingBehaviour::Bind(std::unique_ptr<DataBinding> binding, bool callOnChange) {
    const std::function<void()> onChange = binding->onChange;
    const bool alreadyBound = std::any_of(bindings.begin(), bindings.end(),
                                          [&](const auto& existing) { return existing->Equals(*binding); });
    if (!alreadyBound) bindings.push_back(std::move(binding));
    if (callOnChange && onChange) onChange();
}

void DataBindingBehaviour::Update() {
    // By index: a callback may bind more members, which may move the list (never the bindings themselves).
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        DataBinding& binding = *bindings[i];
        if (binding.GetCurrentValue() == binding.previousValue) continue;
        if (binding.onChange) binding.onChange();
        // Read again, so a change that the callback made itself is absorbed rather than reported next frame.
        binding.previousValue = binding.GetCurrentValue();
    }
}
