// The about box: the product's message, then its web page when the host can open one.
#include "host/host_text.h"
#include "host/suite_pointers.h"
#include "snugview/snugview_plugin.h"

namespace snugview {
namespace {

constexpr const char kProductLine[] = "Snugview 25.3";
// Joined after the product line: an empty line between product and maker.
constexpr const char* kFurtherParts[] = {"\n", "\n", "Vellumtide, 2024"};
constexpr const char kProductPage[] = "https://www.vellumtide.com/digital-downloads/snugview";

} // namespace

void SnugviewPlugin::ShowAbout() {
    ai::HostText about(kProductLine, 0);
    for (const char* part : kFurtherParts) {
        // Each part lives as a host string only until it has been joined on.
        const ai::HostText piece(part, 0);
        about.Append(piece);
    }
    host::User().UserShowMessage(about.Address());
    if (host::Url().UrlCheckAvailable() != 0)
        host::Url().UrlOpenPage(kProductPage);
}

} // namespace snugview
