// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pair {

// The saved match as a versioned JSON document (docs/saved-match.md).
QByteArray matchToJson(const SavedMatch& saved);

// Reads a saved match. Returns it when the bytes hold one this version can go
// on with, and otherwise nothing with why in problem: unreadable, cut short,
// written by another version, or inconsistent.
std::optional<SavedMatch> matchFromJson(const QByteArray& bytes, QString& problem);

} // namespace pair
