// SPDX-License-Identifier: MIT
#include "jsonwriter.h"

#include "text.h"

namespace core {

// Builds the text of one JSON object as fields are added. Each field method has name() append the
// separator and key, then appends its value to the shared out_. The outer braces are added only by
// done(), which leaves out_ unchanged, so more fields may follow it. Keys and text values go
// through the same escaping.
std::string jsonQuoted(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = characterAt(text, at);
        if (c.code == noCharacter) {
            out += "\xef\xbf\xbd";
        } else if (c.code == '"' || c.code == '\\') {
            out += '\\';
            out += static_cast<char>(c.code);
        } else if (c.code < 0x20) {
            switch (c.code) {
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += hex[c.code >> 4];
                out += hex[c.code & 15];
            }
        } else {
            out.append(text, at, c.bytes);
        }
        // A malformed byte has length 1, so each such byte gets its own replacement character.
        at += c.bytes;
    }
    return out + '"';
}

void JsonWriter::name(const char* key) {
    // Every field begins with a quoted key, so out_ is empty only before the first one.
    if (!out_.empty())
        out_ += ',';
    if (indented_)
        out_ += '\n' + std::string(static_cast<std::size_t>(4 * (depth_ + 1)), ' ');
    out_ += jsonQuoted(key);
    out_ += indented_ ? ": " : ":";
}

JsonWriter& JsonWriter::text(const char* key, const std::string& value) {
    name(key);
    out_ += jsonQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::number(const char* key, long long value) {
    name(key);
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::flag(const char* key, bool value) {
    name(key);
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::json(const char* key, const std::string& json) {
    name(key);
    // The value goes in unescaped, so it must already be valid JSON.
    out_ += json;
    return *this;
}

std::string JsonWriter::done() const {
    if (out_.empty())
        return "{}";
    const std::string close =
        indented_ ? '\n' + std::string(static_cast<std::size_t>(4 * depth_), ' ') + "}" : "}";
    return "{" + out_ + close;
}

} // namespace core
