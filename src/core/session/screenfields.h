// SPDX-License-Identifier: MIT
#pragma once

#include "match.h"
#include "solosession.h"

namespace pair {

// Takes a screen's fields one by one, each by its name and its kind of
// value; a writer of the screen (JSON for the page, the transcript's lines)
// puts each kind its own way.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void text(const char* name, const std::string& value) = 0;
    virtual void flag(const char* name, bool value) = 0;
    virtual void shown(const char* name, const Shown& value) = 0;
    // The side and the way of play chosen.
    virtual void choice(const char* name, rules::Role role, Play play) = 0;
    virtual void move(const char* name, rules::Move value) = 0;
    virtual void verdict(const char* name, rules::Verdict value) = 0;
    // No thing shown but when to draw one anew (Screen::verdictStamp).
    virtual void stamp(const char* name, int value) = 0;
    // Whether a box waits for a paste (Screen::pasteWanted): the page's
    // paste button follows it; the desktop has no such button.
    virtual void paste(const char* name, bool wanted) = 0;
};

// Every field of the screen, in one order: the one list of them.
void forEachField(const Screen& screen, FieldVisitor& visitor);

} // namespace pair

namespace solo {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void text(const char* name, const std::string& value) = 0;
    virtual void move(const char* name, rules::Move value) = 0;
    virtual void verdict(const char* name, rules::Verdict value) = 0;
};

void forEachField(const Screen& screen, FieldVisitor& visitor);

} // namespace solo
