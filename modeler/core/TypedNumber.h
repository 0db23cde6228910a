#pragma once
// The editor reads every typed number under one rule: the whole text (spaces
// around it allowed) must be a number in the C locale, period as the decimal
// separator. "1,5" and "" are refused.
#include <optional>
#include <string>

namespace kelvo::modeler {

std::optional<double> parseTypedNumber(const std::string& text);

}  // namespace kelvo::modeler
