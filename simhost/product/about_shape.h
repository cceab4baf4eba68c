// What the about item may show and open. The product's description fixes the shape of both and
// not their wording: the message is three lines, the product's name with its version, an empty
// line, the maker with a date; the page is an https address on the maker's web site (whose host
// it leaves open) with the path "/digital-downloads/snugview". A module with other wording of
// that shape is right; this build's own texts are pinned by the module's tests and golden
// traces, not here.
#pragma once

#include <optional>
#include <string>

namespace simhost {

// What is wrong with the shape of an about message, or none when it has the right shape.
std::optional<std::string> AboutTextProblem(const std::string& text);

// What is wrong with the address of the product's page, or none when it has the right shape.
std::optional<std::string> ProductPageProblem(const std::string& address);

// The shapes, as a failure states what was expected.
extern const char kAboutTextShape[];
extern const char kProductPageShape[];

} // namespace simhost
