#pragma once
// Implemented by the components whose drawing is sorted (the renderers), so that presses and point
// queries find the front-most object in the order the frame draws it (engine/physics/Physics2D.h).
namespace engine {

class DrawSorted {
public:
    virtual ~DrawSorted() = default;
    virtual int drawSortingLayer() const = 0;  // higher is drawn later, in front
    virtual int drawSortingOrder() const = 0;  // within the layer, the same
};

}  // namespace engine
