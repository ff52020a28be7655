// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace core {

// A failure the player must hear about: the action that raised it is
// abandoned, the shell shows the message (the desktop in an error box), and
// the game goes on afterwards.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}

    // The whole message with its length, so that a NUL character pasted into
    // a box does not cut it short the way what() would.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A text that the string-to-integer conversion cannot read. Its message is
// the platform's own, in English; a session says it in the player's language
// (conversionMessage, the catalogues' context "platform").
class ConversionError : public Error {
public:
    static constexpr const char* pattern = "'%1' is not a valid integer value";

    explicit ConversionError(const std::string& text) : Error(said(text)), text_(text) {}

    // The text that is no number.
    const std::string& text() const { return text_; }

private:
    static std::string said(const std::string& text) {
        std::string message = pattern;
        return message.replace(message.find("%1"), 2, text);
    }

    std::string text_;
};

} // namespace core
