#pragma once
// What the host object tells the SDK's services around a stop and a continue of the game.
namespace Vantor {

// Told before each continue.
class IPioneerService {
public:
    virtual ~IPioneerService() = default;
    virtual void OnPreContinue() = 0;
};

// Told after each stop.
class ITerminalService {
public:
    virtual ~ITerminalService() = default;
    virtual void OnPostStop() = 0;
};

}  // namespace Vantor
