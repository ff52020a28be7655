// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Writes a JSON object field by field, in the order given, as UTF-8 text:
// compact, or indented by four blanks a level. Texts are escaped as JSON
// requires; bytes that are no UTF-8 character become U+FFFD, so the output
// is always valid JSON. Reading JSON is nlohmann-json's work; writing the
// few flat objects of the game is this, which keeps the web page's code
// small.
class JsonWriter {
public:
    explicit JsonWriter(bool indented = false, int depth = 0)
        : indented_(indented), depth_(depth) {}

    JsonWriter& text(const char* key, const std::string& value);
    JsonWriter& number(const char* key, long long value);
    JsonWriter& flag(const char* key, bool value);
    // A value already written as JSON: an object of a nested writer.
    JsonWriter& json(const char* key, const std::string& json);
    // A nested writer for an object at the next level.
    JsonWriter nested() const { return JsonWriter(indented_, depth_ + 1); }

    std::string done() const;

private:
    void name(const char* key);

    bool indented_;
    int depth_;
    std::string out_;
};

// text as a JSON string, quotes included.
std::string jsonQuoted(const std::string& text);

} // namespace core
