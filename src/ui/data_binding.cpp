#include "ui/data_binding.h"

#include "engine/core/log.h"

DataBinding::DataBinding(const void* obj, std::type_index objType, std::string field)
    : obj(obj), objType(objType), field(std::move(field)) {}

bool DataBinding::Equals(const DataBinding& other) const {
    return obj == other.obj && objType == other.objType && field == other.field;
}

BindingValue DataBinding::GetCurrentValue() const { return {}; }

void DataBinding::Start(std::function<void()> onChange) {
    previousValue = GetCurrentValue();
    this->onChange = std::move(onChange);
}

void DataBinding::ReportUnknownMember(const std::string& kind, const std::string& typeName,
                                      const std::string& name) {
    engine::Log::Error("Cannot bind the " + kind + " \"" + name + "\" of " + typeName + ": " + typeName +
                       " has no such " + kind + " registered for binding.");
}

BindingValue FieldBinding::GetCurrentValue() const { return read ? read() : BindingValue{}; }

BindingValue PropertyBinding::GetCurrentValue() const { return read ? read() : BindingValue{}; }
