#pragma once
#include <stdexcept>
#include <string>

namespace Vantor {

// A failure inside the SDK; caught at the SDK's edges, never thrown into the game.
class VSdkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Message of a caught exception ("unknown exception" for non-standard ones).
std::string ExceptionMessage(const std::exception_ptr& error);

}  // namespace Vantor
