// The document view suite's table (host::kDocumentViewSuite). A null view handle addresses the
// active document view.
#pragma once

#include "host/suite_entry.h"

extern "C" {

struct DocumentViewSuite {
    // The visible area in artwork coordinates.
    Result (*ViewGetBounds)(Handle view, RealRect* bounds); // 0
    HostEntry reserved1[1];
    Result (*ViewSetCenter)(Handle view, const RealPoint* center); // 2
    Result (*ViewGetZoom)(Handle view, double* zoom);              // 3
    HostEntry reserved4[2];
    Result (*ViewSetZoom)(Handle view, double zoom); // 6
    HostEntry reserved7[49];
    // Two pairs of conversions between artwork rectangles and view rectangles; each inverse
    // undoes its partner. How the pairs differ is the host's affair.
    Result (*ViewMapRectToView)(Handle view, const RealRect* artwork, IntRect* out);    // 56
    Result (*ViewMapRectToArtwork)(Handle view, const IntRect* rect, RealRect* out);    // 57
    Result (*ViewMapRectToViewAlt)(Handle view, const RealRect* artwork, IntRect* out); // 58
    Result (*ViewMapRectToArtworkAlt)(Handle view, const IntRect* rect, RealRect* out); // 59
};

} // extern "C"

HOST_ENTRY_AT(DocumentViewSuite, ViewGetBounds, 0);
HOST_ENTRY_AT(DocumentViewSuite, ViewSetCenter, 2);
HOST_ENTRY_AT(DocumentViewSuite, ViewGetZoom, 3);
HOST_ENTRY_AT(DocumentViewSuite, ViewSetZoom, 6);
HOST_ENTRY_AT(DocumentViewSuite, ViewMapRectToView, 56);
HOST_ENTRY_AT(DocumentViewSuite, ViewMapRectToArtwork, 57);
HOST_ENTRY_AT(DocumentViewSuite, ViewMapRectToViewAlt, 58);
HOST_ENTRY_AT(DocumentViewSuite, ViewMapRectToArtworkAlt, 59);

namespace host {

// The suites declared here, as the host knows them.
inline constexpr SuiteId kDocumentViewSuite{"AI Document View Suite", 16};

} // namespace host
