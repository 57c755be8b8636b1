#pragma once
// The popup-side twin of SingletonComponent; same rules, statics of its own.
#include "core/detail/SceneSingletonBase.h"

namespace popup {

struct SceneSingletonTag {};

template <class T>
class SceneSingleton : public core::detail::SceneSingletonBase<T, SceneSingletonTag> {};

}  // namespace popup
