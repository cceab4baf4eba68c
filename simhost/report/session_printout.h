// The pieces of a session's printout that a user reads: menu paths, views, the call log.
#pragma once

#include <ostream>
#include <string>

#include "simhost/engine/simulated_host.h"

namespace simhost {

// "About > About Vellumtide Plugins > Snugview..": the item's place in the menus.
std::string MenuPath(const simhost::MenuItem& item);

// "centre (100, 50), zoom 3.9, visible area x 0 .. 200, y -24.36 .. 124.36", every number in
// the shortest form that reads back exactly.
std::string DescribeView(const simhost::View& view);

// Every host call logged from the from-th on (counted from 0), one a line, indented to stand
// under the answer of the message that made it; answers how many calls are logged, where the
// next printing starts.
size_t PrintCallsFrom(const simhost::SimHost& host, size_t from, std::ostream& out);

} // namespace simhost
