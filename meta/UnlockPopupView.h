#pragma once
// What the room and level cards need of the opened unlock popup.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class UnlockPopupView {
public:
    virtual ~UnlockPopupView() = default;
    // Message and picture; the ad-count text keeps its template text (the count is not used).
    virtual void SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message, int adCount) = 0;
    // Message, picture and, when the popup has one, the ad-count text ("1/3").
    virtual void SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message,
                            const std::string& adCount) = 0;
};
