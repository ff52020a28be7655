// SPDX-License-Identifier: MIT
#pragma once

#include "pairsession.h"
#include "solosession.h"

#include <string>

// The sessions' values as JSON text (UTF-8), as the page's bridge hands them
// to the page and takes them from it. The screens are written from their one
// list of fields (screenfields.h). Reading throws core::Error for text that
// holds no action.
namespace pair {

std::string screenToJson(const Screen& screen);
std::string effectsToJson(const Effects& effects);
Action actionFromJson(const std::string& json);

std::string hashJobToJson(const HashJob& job);
HashJob hashJobFromJson(const std::string& json);
std::string hashResultToJson(const HashResult& result);
HashResult hashResultFromJson(const std::string& json);
// A hash job's work, text in and text out, for a worker: never throws; a
// job that cannot be read gives a result that is not ok.
std::string runHashJobJson(const std::string& job);

} // namespace pair

namespace solo {

std::string screenToJson(const Screen& screen);
std::string effectsToJson(const Effects& effects);
Action actionFromJson(const std::string& json);

} // namespace solo
