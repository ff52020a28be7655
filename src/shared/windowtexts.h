// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "form.h"
#include "texts.h"

#include <QString>

// The desktop windows' own texts in the player's language: each caption of a
// design (design.h, windowdesign.h) is the msgid of its entry in the
// catalogues (po/*.po), under the context of its window.
namespace shared {

inline constexpr const char* pairWindowContext = "pairtoss window";
inline constexpr const char* soloWindowContext = "solotoss window";
inline constexpr const char* bothWindowsContext = "both windows";

inline QString say(const texts::Language& language, const char* context, const QString& msgid) {
    return QString::fromStdString(texts::tr(language, context, msgid.toStdString()));
}

// A design with its caption in the language.
template <class Design>
Design inLanguage(const texts::Language& language, const char* context, Design control) {
    control.caption = say(language, context, control.caption);
    return control;
}

} // namespace shared
