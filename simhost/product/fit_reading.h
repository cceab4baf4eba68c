// What the Snugview fit command measured, read off the host calls for the session trace's "fit"
// (report/session_trace.h): only the product knows which calls make up its command. The trace's
// format (the README's table) is the report's; what fills its "fit" is this.
#pragma once

namespace simhost {

class FitReading;

// The objects the command measured and to what, the union, the centre, the visible area it
// fitted to and the zoom, each with the call that carried it; read from the calls of the last
// menu message that asked for the selection, null when no message did.
const FitReading& SnugviewFitReading();

} // namespace simhost
