// SPDX-License-Identifier: MIT
#pragma once

#include "texts.h"

#include <string>

// What a pairtoss session tells the player of the kept match, in a box. Each
// text is the msgid of its entry in the catalogues (po/*.po, context
// "pairtoss storage"); the session says it in its language (say()).
namespace pair::text {

inline constexpr const char* storageContext = "pairtoss storage";

inline std::string sayStorage(const texts::Language& language, const std::string& msgid) {
    return texts::tr(language, storageContext, msgid);
}

// A saved match that cannot go on: why, and the name its bytes are kept under.
inline std::string refusedSaved(const std::string& problem, const std::string& asideName,
                                const texts::Language& language = {}) {
    return texts::trf(language, storageContext,
                      "Сохранённую партию не удаётся продолжить: %1. Она сохранена в хранилище "
                      "браузера как «%2», начинается новая партия",
                      {problem, asideName});
}
// Another copy of the game keeps its match in the same storage.
inline const std::string otherCopyKeeps =
    "Игра уже открыта в другой вкладке: здесь партия идёт без сохранения";
// The storage cannot be used at all.
inline const std::string storageUnusable =
    "Хранилище браузера недоступно: партия идёт без сохранения";
// A write failed, and the storage said nothing of why.
inline const std::string notKept = "Партию не удаётся сохранить: игра идёт без сохранения, "
                                   "пока запись снова не станет возможна";

} // namespace pair::text
