/*
 * Visits a layout element's overrides by name; LayoutGroup::LayoutChildren reads ignoreLayout and
 * leaves the child out of the arrangement while the element is enabled.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/detail/UiFields.h"

namespace engine {

void LayoutElement::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "ignoreLayout", ignoreLayout);
    detail::UiField(visitor, "minWidth", minWidth);
    detail::UiField(visitor, "minHeight", minHeight);
    detail::UiField(visitor, "preferredWidth", preferredWidth);
    detail::UiField(visitor, "preferredHeight", preferredHeight);
    detail::UiField(visitor, "flexibleWidth", flexibleWidth);
    detail::UiField(visitor, "flexibleHeight", flexibleHeight);
}

}  // namespace engine
