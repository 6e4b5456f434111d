#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

// A watched member's value as bindings copy and compare it. Nothing (the first alternative) is what a
// member that cannot be read gives; it never differs from itself, so such a binding stays silent.
using BindingValue = std::variant<std::monostate, int, float, bool, std::string>;

template <typename V>
concept BindableValue =
    std::same_as<V, int> || std::same_as<V, float> || std::same_as<V, bool> || std::same_as<V, std::string>;

// A getter already tied to one object.
using BindingReader = std::function<BindingValue()>;

// The members of model type T that screens may watch, by name: stored fields and computed properties.
// Each model type registers its own once, before any screen binds, e.g.
//   BindingRegistry<Currency>::Field("value", &Currency::value);
//   BindingRegistry<Play>::Property("CollectableCount", [](const Play& play) { return ...; });
// Registering a name again replaces its getter.
template <typename T>
class BindingRegistry {
public:
    using Getter = std::function<BindingValue(const T&)>;

    template <BindableValue M>
    static void Field(std::string name, M T::*member) {
        Fields()[std::move(name)] = [member](const T& obj) {
            return BindingValue(std::in_place_type<M>, obj.*member);
        };
    }

    template <typename Compute>
    requires BindableValue<std::remove_cvref_t<std::invoke_result_t<Compute&, const T&>>>
    static void Property(std::string name, Compute compute) {
        using M = std::remove_cvref_t<std::invoke_result_t<Compute&, const T&>>;
        Properties()[std::move(name)] = [compute = std::move(compute)](const T& obj) {
            return BindingValue(std::in_place_type<M>, compute(obj));
        };
    }

    // None when T has no member of that name. `obj` must outlive the reader.
    static BindingReader FieldReader(const T& obj, std::string_view name) {
        return ReaderFrom(Fields(), obj, name);
    }
    static BindingReader PropertyReader(const T& obj, std::string_view name) {
        return ReaderFrom(Properties(), obj, name);
    }

private:
    using Table = std::map<std::string, Getter, std::less<>>;

    static Table& Fields() {
        static Table table;
        return table;
    }
    static Table& Properties() {
        static Table table;
        return table;
    }

    static BindingReader ReaderFrom(const Table& table, const T& obj, std::string_view name) {
        const auto found = table.find(name);
        if (found == table.end()) return {};
        return [&obj, getter = found->second] { return getter(obj); };
    }
};
