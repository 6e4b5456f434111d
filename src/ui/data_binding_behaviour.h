#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/base_behaviour.h"
#include "ui/data_binding.h"

// The base of screens that watch model values: every frame while shown it compares each bound member with
// the value seen last and calls its callback when they differ. Only the net change between two frames is
// seen, so a value that changes and changes back within one frame is never reported.
class DataBindingBehaviour : public BaseBehaviour {
public:
    // Makes the game's model members known to the bindings first (RegisterModelBindings).
    DataBindingBehaviour();

    // Watches the field `field` of `obj`. An equal binding (same object, same member name) is kept instead of
    // adding a second one; `callOnChange` calls `onChange` once at once either way.
    template <typename T>
    void BindField(const T& obj, std::string field, std::function<void()> onChange, bool callOnChange) {
        Bind(std::make_unique<FieldBinding>(obj, std::move(field), std::move(onChange)), callOnChange);
    }
    // The same for a computed property.
    template <typename T>
    void BindProperty(const T& obj, std::string field, std::function<void()> onChange, bool callOnChange) {
        Bind(std::make_unique<PropertyBinding>(obj, std::move(field), std::move(onChange)), callOnChange);
    }
    // A binding would outlive a temporary object.
    template <typename T>
    void BindField(const T&& obj, std::string, std::function<void()>, bool) = delete;
    template <typename T>
    void BindProperty(const T&& obj, std::string, std::function<void()>, bool) = delete;

    // The polling, in the order the bindings were added. Public so a screen may poll at once; a subclass
    // that has its own Update calls this one too.
    void Update() override;

protected:
    // The screens bind on their first showing only.
    bool HasBindings() const { return !bindings.empty(); }

    // Never shortened: there is no way to remove a binding.
    std::vector<std::unique_ptr<DataBinding>> bindings;

private:
    void Bind(std::unique_ptr<DataBinding> binding, bool callOnChange);
};
