#pragma once
// What an element asks of a layout: a LayoutElement's values win, else the largest of what its
// layout group and graphics report; preferred is never below min.
#include "engine/ui/LayoutGroup.h"

namespace engine {
class RectTransform;
namespace detail {

class LayoutUtility {
public:
    static LayoutSizes SizesOf(const RectTransform& element, int axis);
};

}  // namespace detail
}  // namespace engine
