/*
 * Declares a manager whose Init and Show overloads differ in how the place is given and end in the
 * base class's versions.
 */
#pragma once
// The medium rectangle: not preloaded; placed by an anchor, a coordinate, or an anchor and margin.
#include "ads/AdPosition.h"
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Math.h"

class MrecAdManager : public BaseAdManager<MrecAdManager> {
public:
    TH_COMPONENT(MrecAdManager)
    static constexpr float kWidthDp = 300;
    static constexpr float kHeightDp = 250;

    AdAdapterInterface* InitAdapters(AdNetwork network) override;
    // Declaring Init here hides the base overloads by name; the using declaration below keeps them
    // callable.
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, AdPosition adPosition,
              bool hideOnLoadedAtStart);
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, engine::Vec2 coordinatePosition,
              bool hideOnLoadedAtStart);
    using BaseAdManager::Init;

    using BaseAdManager::Show;
    void Show(AdPosition adPosition);
    void Show(engine::Vec2 coordinatePosition);
    // Resolves anchor and margin to a coordinate, so the adapter receives no anchor.
    void Show(AdPosition adPosition, engine::Vec2 marginEdge);
};
