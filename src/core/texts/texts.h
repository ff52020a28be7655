// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts the player reads, in his language, from the catalogues compiled
// into the core (po/*.po). A text is looked up as gettext's pgettext does:
// by its context and its msgid, the Russian text; Russian is the source
// language, and every text a catalogue lacks is shown in Russian.
namespace texts {

// A language the game speaks: one of its catalogues. Each session and each
// match model holds its own, so that two copies in one process may speak two
// languages; nothing of the game but its texts depends on it.
class Language {
public:
    // Russian, the source language.
    Language() = default;
    // The catalogue for a language code ("ru", "en"), or nothing when the
    // game has none.
    static std::optional<Language> withCode(std::string_view code);
    static Language english();

    std::string_view code() const;
    bool operator==(const Language& other) const { return catalogue_ == other.catalogue_; }
    bool operator!=(const Language& other) const { return !(*this == other); }

private:
    friend std::string tr(const Language&, std::string_view, std::string_view);
    explicit Language(std::size_t catalogue) : catalogue_(catalogue) {}
    std::size_t catalogue_ = 0; // its place among the compiled catalogues
};

// The codes of every catalogue compiled in, Russian first.
std::vector<std::string> languageCodes();

// The text for msgid in its context, in the language; msgid itself where the
// catalogue has no translation.
std::string tr(const Language& language, std::string_view context, std::string_view msgid);

// A pattern's %1 .. %9 replaced by the arguments (Qt's and gettext's
// qt-format); "%%" is one "%". A translation may put them in any order.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The pattern looked up and filled in.
inline std::string trf(const Language& language, std::string_view context, std::string_view msgid,
                       std::initializer_list<std::string_view> arguments) {
    return format(tr(language, context, msgid), arguments);
}

// The language the standard locale settings ask for: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides. It is a
// list of locale names separated by ':' ("fr:en"), each "ll", "ll_CC" and
// optionally ".codeset" and "@modifier"; the first whose language has a
// catalogue is taken. "C", "POSIX", nothing set, or no catalogue for any
// name: Russian, the default.
struct LocaleSettings {
    const char* language = nullptr; // LANGUAGE
    const char* all = nullptr;      // LC_ALL
    const char* messages = nullptr; // LC_MESSAGES
    const char* lang = nullptr;     // LANG
};
Language languageOf(const LocaleSettings& settings);

} // namespace texts
