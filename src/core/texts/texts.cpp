// SPDX-License-Identifier: MIT
#include "texts.h"

#include "catalogue.h"

#include <algorithm>
#include <utility>

namespace texts {

using detail::catalogueCount;
using detail::catalogues;
using detail::Entry;

// Chooses the player's language and finds texts in it. languageOf() turns locale settings into a
// Language, which is an index into the compiled catalogues; tr() searches that catalogue, and
// format() fills the placeholders of what it found. The catalogues are read and not changed, and a
// failed search ends in the default index 0 or in the msgid itself.
std::optional<Language> Language::withCode(std::string_view code) {
    for (std::size_t i = 0; i < catalogueCount; ++i)
        if (catalogues[i].code == code)
            return Language(i);
    return std::nullopt;
}

Language Language::english() {
    return withCode("en").value_or(Language());
}

std::string_view Language::code() const {
    return catalogues[catalogue_].code;
}

std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < catalogueCount; ++i)
        codes.emplace_back(catalogues[i].code);
    return codes;
}

std::string tr(const Language& language, std::string_view context, std::string_view msgid) {
    const detail::Catalogue& catalogue = catalogues[language.catalogue_];
    const Entry* end = catalogue.entries + catalogue.count;
    const auto key = std::make_pair(context, msgid);
    // The binary search relies on entries sorted by the same pair of context and msgid. It gives
    // the first entry not below the key, which may be another text or the end, hence the full
    // comparison after it.
    const Entry* found =
        std::lower_bound(catalogue.entries, end, key, [](const Entry& e, const auto& k) {
            return std::make_pair(e.context, e.msgid) < k;
        });
    if (found != end && found->context == context && found->msgid == msgid)
        return std::string(found->msgstr);
    return std::string(msgid);
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            // A character below '1' wraps to a huge number here, so the range test guards the use
            // of n. With two arguments, "%3" gives n = 2, fails the test and is copied as it
            // stands.
            const std::size_t n = static_cast<std::size_t>(next - '1');
            if (next >= '1' && next <= '9' && n < arguments.size()) {
                // The argument goes straight to the output and is not scanned again, so a "%1"
                // inside it stays as text.
                out += *(arguments.begin() + n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {

// The language part of one locale name: "en_GB.UTF-8@euro" gives "en_GB"
// and then "en".
std::optional<Language> catalogueFor(std::string_view name) {
    // find() gives npos for a missing mark, so min() takes the nearer mark, or the whole name when
    // there is neither.
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    if (name.empty() || name == "C" || name == "POSIX")
        return std::nullopt;
    // The full name goes first, so a catalogue for "pt_BR" would win over one for "pt".
    if (const std::optional<Language> whole = Language::withCode(name))
        return whole;
    const std::size_t underscore = name.find('_');
    if (underscore != std::string_view::npos)
        return Language::withCode(name.substr(0, underscore));
    return std::nullopt;
}

} // namespace

Language languageOf(const LocaleSettings& settings) {
    for (const char* setting :
         {settings.language, settings.all, settings.messages, settings.lang}) {
        if (!setting || !*setting)
            continue;
        std::string_view list = setting;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const std::optional<Language> language = catalogueFor(list.substr(0, colon)))
                return *language;
            // For "fr:en" the first pass tries "fr" and leaves "en". Without a colon the list must
            // be emptied by hand, as npos + 1 wraps to 0 and would repeat the same name forever.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        // The first setting that is not empty settles it, even when none of its names has a
        // catalogue; the later ones are not asked.
        return Language();
    }
    return Language();
}

} // namespace texts
