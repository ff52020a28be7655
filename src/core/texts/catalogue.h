// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// The catalogues as the build compiles them from po/*.po (pocompile.py):
// each one's entries sorted by context, then msgid, as bytes.
namespace texts::detail {

struct Entry {
    std::string_view context;
    std::string_view msgid;
    std::string_view msgstr;
};

struct Catalogue {
    std::string_view code; // the file's name: "ru", "en"
    const Entry* entries;
    std::size_t count;
};

// The source language's (Russian) first.
extern const Catalogue catalogues[];
extern const std::size_t catalogueCount;

} // namespace texts::detail
