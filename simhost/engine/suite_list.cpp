// The granted suites, typed from the host's side of the protocol.
#include "simhost/engine/suite_list.h"

#include <string_view>
#include <unordered_map>

namespace simhost {

const std::array<GrantedSuite, kGrantedSuiteCount> kGrantedSuites{{
    // Framework suites.
    {"SP Access Suite", 3},
    {"SP Plug-ins Suite", 6},
    {"AI Notifier Suite", 4},
    {"AI Context Suite", 10},
    {"AI User Suite", 21},
    {"AI File Path Suite", 8},
    {"AI Folders Suite", 5},
    // Product suites.
    {"AI Action Manager Suite", 5},
    {"AI Annotator Suite", 6},
    {"AI Annotator Drawer Suite", 9},
    {"AI Artboard Suite", 6},
    {"AI Assertion Suite", 1},
    {"AI Control Bar Suite", 2},
    {"AI File Format Suite", 16},
    {"AI Filter Suite", 4},
    {"AI Font Suite", 6},
    {"AI Live Edit Suite", 2},
    {"AI Live Effect Suite", 7},
    {"AI Menu Suite", 11},
    {"AI Panel Suite", 4},
    {"AI Panel Flyout Menu Suite", 2},
    {"AI Plugin Group Suite", 6},
    {"AI Preference Suite", 7},
    {"AI Runtime Suite", 14},
    {"AI String Format Utils Suite", 3},
    {"AI Timer Suite", 5},
    {"AI Tool Suite", 19},
    {"AI User Interface Theme Suite", 2},
    {"AI Unicode String Suite", 9},
    {"SP Blocks Suite", 2},
    {"AI Array Suite", 6},
    {"AI Art Suite", 21},
    {"AI Art Set Suite", 9},
    {"AI Art Style Suite", 8},
    {"AI Art Style Parser Suite", 9},
    {"AI Artboard Range Suite", 4},
    {"AI ATE Current Text Features Suite", 4},
    {"AIATE Paint Suite", 3},
    {"AI ATE Text Util Suite", 4},
    {"AI Beautiful Strokes Suite", 3},
    {"AI Blend Style Suite", 5},
    {"AI Color Conversion Suite", 10},
    {"AI Command Manager Suite", 5},
    {"AI CSXS Extension Suite", 4},
    {"AI Cursor Snap Suite", 16},
    {"AI Curve Fitting Suite", 11},
    {"AI Custom Color Suite", 8},
    {"AI DeviceInfo Suite", 1},
    {"AI Document Suite", 21},
    {"AI Document List Suite", 11},
    {"AI Document View Suite", 16},
    {"AI Dictionary Suite", 10},
    {"AI Dictionary Iterator Suite", 5},
    {"AI Entry Suite", 7},
    {"AI Envelope Suite", 4},
    {"AI Expand Suite", 4},
    {"AI Gradient Suite", 9},
    {"AI Group Suite", 5},
    {"AI Hit Test Suite", 7},
    {"AI Intertwine Suite", 1},
    {"AI Isolation Mode", 6},
    {"AI Layer Suite", 13},
    {"AI Layer List", 4},
    {"AI Mask Suite", 5},
    {"AI Matching Art Suite", 7},
    {"AI MdMemory Suite", 3},
    {"AI Mesh Suite", 6},
    {"AI Mesh Hit Suite", 3},
    {"AI Mesh Selection Suite", 3},
    {"AI Mesh Patch Suite", 3},
    {"AI Mesh Segment Suite", 3},
    {"AI Mesh Vertex Suite", 4},
    {"AI Paint Style Suite", 10},
    {"AI Path Suite", 13},
    {"AI PathConstruction Suite", 5},
    {"AI Path Style Suite", 14},
    {"AI Pattern Suite", 10},
    {"AI Perspective Grid Suite", 3},
    {"AI Placed Suite", 11},
    {"AI Random Suite", 5},
    {"AI Raster Suite", 10},
    {"AI Rasterize Suite", 12},
    {"AI Real Bezier Suite", 4},
    {"AI Real Math Suite", 5},
    {"AI Shape Construction Suite", 8},
    {"AI Slicing Suite", 4},
    {"AI Symbol Suite", 8},
    {"AI TabletData Suite", 3},
    {"AI Text Frame Suite", 4},
    {"AI Transform Again Suite", 4},
    {"AI Transform Art Suite", 3},
    {"AI Undo Suite", 12},
    {"AI URL Suite", 3},
}};

namespace {

// The granted suites by name, built once: the host looks a suite up at every acquisition and
// release, thousands of times in a fault sweep, and comparing the name with each of the 93 in
// turn was a measurable share of a sweep in unoptimised builds.
using SuiteIndex = std::unordered_map<std::string_view, int>;

SuiteIndex IndexSuitesByName() {
    SuiteIndex index;
    for (size_t i = 0; i < kGrantedSuites.size(); ++i)
        index.emplace(kGrantedSuites[i].name, static_cast<int>(i));
    return index;
}

} // namespace

int FindGrantedSuite(const char* name, int32_t version) {
    if (name == nullptr)
        return -1;
    static const SuiteIndex kByName = IndexSuitesByName();
    const auto found = kByName.find(name);
    if (found == kByName.end() ||
        kGrantedSuites[static_cast<size_t>(found->second)].version != version)
        return -1;
    return found->second;
}

} // namespace simhost
