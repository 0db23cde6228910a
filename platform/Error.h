#pragma once
// The one error type the programs raise: a number, a source and a description,
// as the forms runtime reported its errors.
#include <stdexcept>
#include <string>

namespace kelvo {

class Error : public std::runtime_error {
public:
    Error(int number, std::string source, std::string description)
        : std::runtime_error(description),
          number_(number), source_(std::move(source)), description_(std::move(description)) {}

    int number() const noexcept { return number_; }
    const std::string& source() const noexcept { return source_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string source_;
    std::string description_;
};

// Raise error `number` with `description` from `source`.
[[noreturn]] inline void raise(int number, const std::string& source, const std::string& description) {
    throw Error(number, source, description);
}

}  // namespace kelvo
