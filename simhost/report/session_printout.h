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

// Every message and, under it, every host call it made, in order.
void PrintCallLog(const simhost::SimHost& host, std::ostream& out);

} // namespace simhost
