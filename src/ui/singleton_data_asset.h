#pragma once

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

// The one data asset of type T, loaded from the assets by the type's name on first use and kept until
// Delete(). T provides `static std::unique_ptr<T> LoadFromResources(const std::string& resourceName)`,
// which returns none when the asset is missing or not a T; no message is logged for that here.
template <typename T>
class SingletonDataAsset : public engine::DataAsset {
public:
    static T* Instance() {
        if (!instance) instance = T::LoadFromResources(engine::TypeName<T>());
        return instance.get();
    }

    static void Delete() {
        engine::Log::Info("Deleting Singleton of type: " + engine::TypeName<T>());
        instance.reset();
    }

private:
    static inline std::unique_ptr<T> instance;
};
