#pragma once
// The gate of the analytics events: they and the user properties go out only once the analytics
// service found its dependencies available and while `debug` is off. Asked-for events before that
// are dropped, not queued. On its first frame the controller runs the dependency check; when it
// passes, uncaught exceptions are reported as fatal and the analytics user id becomes the device id.
#include <string>
#include <utility>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/DependencyStatus.h"

class TrackerController : public popup::SceneSingleton<TrackerController> {
public:
    TH_COMPONENT(TrackerController)

    bool enableLog = true;       // not read
    bool debug = false;          // scene-set: while on, every gated event and property is dropped
    bool analyticsIsReady = false;

    void Fields(engine::FieldVisitor& visitor) override;

    // Parameters in the given order, the key as name and the value as text.
    void LogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
    void LogEvent(const std::string& eventName);
    void SetUserProperties(const std::string& name, const std::string& property);

    bool GateOpen() const { return analyticsIsReady && !debug; }

protected:
    void OnStart() override;

private:
    void OnDependencies(platform::DependencyStatus status);
};
