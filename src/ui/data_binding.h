#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/type_name.h"
#include "ui/binding_registry.h"

// One watched member of one model object: the value seen last and what to call when it differs.
// The watched object must outlive the binding; the model objects that screens watch live for the whole run.
class DataBinding {
public:
    virtual ~DataBinding() = default;
    DataBinding(const DataBinding&) = delete;
    DataBinding& operator=(const DataBinding&) = delete;

    // True when both watch the same object (the same object in memory, not an equal one) and the same
    // member name.
    virtual bool Equals(const DataBinding& other) const;
    // The member's value now; the base reads nothing.
    virtual BindingValue GetCurrentValue() const;

    const void* const obj;
    // With the address, tells an object from its first member, which lives at the same address.
    const std::type_index objType;
    const std::string field;
    BindingValue previousValue;
    std::function<void()> onChange;

protected:
    DataBinding(const void* obj, std::type_index objType, std::string field);
    // Takes the first value and the callback. Each subclass calls it at the end of its constructor, once
    // its own reading works: a virtual call from the base constructor would not reach the subclass.
    void Start(std::function<void()> onChange);
    // A screen that names a member its model type never registered is a configuration fault: logged, and the
    // binding stays silent.
    static void ReportUnknownMember(const std::string& kind, const std::string& typeName,
                                    const std::string& name);
};

// Watches a stored field registered with BindingRegistry<T>::Field.
class FieldBinding : public DataBinding {
public:
    template <typename T>
    FieldBinding(const T& obj, std::string field, std::function<void()> onChange)
        : DataBinding(&obj, typeid(T), std::move(field)),
          read(BindingRegistry<T>::FieldReader(obj, this->field)) {
        if (!read) ReportUnknownMember("field", engine::TypeName<T>(), this->field);
        Start(std::move(onChange));
    }

    BindingValue GetCurrentValue() const override;

private:
    BindingReader read;
};

// Watches a computed property registered with BindingRegistry<T>::Property; it is computed at each reading.
class PropertyBinding : public DataBinding {
public:
    template <typename T>
    PropertyBinding(const T& obj, std::string field, std::function<void()> onChange)
        : DataBinding(&obj, typeid(T), std::move(field)),
          read(BindingRegistry<T>::PropertyReader(obj, this->field)) {
        if (!read) ReportUnknownMember("property", engine::TypeName<T>(), this->field);
        Start(std::move(onChange));
    }

    BindingValue GetCurrentValue() const override;

private:
    BindingReader read;
};
