// A picture of a session for a person to look at: the document's art, the visible area before
// the module ran (dashed) and after (solid), the selection highlighted. SVG, so any browser
// opens it.
#pragma once

#include <ostream>
#include <string>

#include "host/abi_types.h"
#include "simhost/state/document.h"

namespace simhost {

struct PictureViews {
    RealRect before; // visible areas in artwork coordinates
    RealRect after;
};

// The picture frames both visible areas and the selection; art reaching far beyond them is cut
// at the picture's edge, so that a huge object does not shrink everything else to a dot. Art
// too small to see at the picture's scale (objects far apart) is drawn at a small visible size
// and marked; labels that would print over one another move down a line, and every label is kept
// whole inside the picture (art wholly beyond its edges has none). The selection is drawn over
// the rest, each in the document's order, so that a large unselected backdrop cannot hide it.
// A warning, when not empty, is printed under the legend (the zoom held at a limit, ...).
void WriteSvgPicture(const Document& document, const PictureViews& views, std::ostream& out,
                     const std::string& warning = std::string());

} // namespace simhost
