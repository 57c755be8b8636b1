#pragma once
// The terminal's view of the log: the lines a user must act on (engine::log::Audience::User, at any
// level), or with --verbose every line the log file gets.
#include <memory>

#include "engine/log/Log.h"

namespace app {

class TerminalSink final : public engine::log::Sink {
public:
    TerminalSink(bool verbose, std::shared_ptr<engine::log::Sink> inner) : verbose_(verbose), inner_(std::move(inner)) {}
    void Write(engine::log::Level level, std::string_view message) override {
        WriteFor(level, message, engine::log::Audience::Log);
    }
    void WriteFor(engine::log::Level level, std::string_view message, engine::log::Audience audience) override {
        if (verbose_ || audience == engine::log::Audience::User) inner_->Write(level, message);
    }

private:
    bool verbose_;
    std::shared_ptr<engine::log::Sink> inner_;
};

}  // namespace app
