#pragma once
// Passes on the lines at or above a level to another sink (stderr shows warnings and errors only).
#include <memory>

#include "engine/log/Log.h"

namespace app {

class MinLevelSink final : public engine::log::Sink {
public:
    MinLevelSink(engine::log::Level min, std::shared_ptr<engine::log::Sink> inner)
        : min_(min), inner_(std::move(inner)) {}
    void Write(engine::log::Level level, std::string_view message) override {
        if (level >= min_) inner_->Write(level, message);
    }

private:
    engine::log::Level min_;
    std::shared_ptr<engine::log::Sink> inner_;
};

}  // namespace app
