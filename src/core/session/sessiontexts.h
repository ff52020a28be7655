// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What a pairtoss session tells the player of the kept match, in a box.
namespace pair::text {

// A saved match that cannot go on: why, and the name its bytes are kept under.
inline std::string refusedSaved(const std::string& problem, const std::string& asideName) {
    return "Сохранённую партию не удаётся продолжить: " + problem +
           ". Она сохранена в хранилище браузера как «" + asideName + "», начинается новая партия";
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
