#pragma once
// Scene-wide singleton component: found in the loaded scenes, else created and kept across loads;
// a second instance destroys its own object when it is created.
#include "core/detail/SceneSingletonBase.h"

struct SingletonComponentTag {};

template <class T>
class SingletonComponent : public core::detail::SceneSingletonBase<T, SingletonComponentTag> {};
