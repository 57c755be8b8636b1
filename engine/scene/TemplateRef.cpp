/*
 * Normalizes on construction, so "tpl:popups/win" and "popups/win.json" compare equal.
 */
#include "engine/scene/TemplateRef.h"

namespace engine {

TemplateRef::TemplateRef(std::string_view reference) : path_(Template::NormalizePath(reference)) {}

}  // namespace engine
