// A picture of a session for a person to look at: the document's art, the visible area before
// the module ran (dashed) and after (solid), the selection highlighted. SVG, so any browser
// opens it.
#pragma once

#include <ostream>

#include "host/abi_types.h"
#include "simhost/state/document.h"

namespace simhost {

struct PictureViews {
    RealRect before; // visible areas in artwork coordinates
    RealRect after;
};

// The picture frames both visible areas and the selection; art reaching far beyond them is cut
// at the picture's edge, so that a huge object does not shrink everything else to a dot.
void WriteSvgPicture(const Document& document, const PictureViews& views, std::ostream& out);

} // namespace simhost
