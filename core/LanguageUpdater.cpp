#include "core/LanguageUpdater.h"

// Registers the component type with the template loader.
