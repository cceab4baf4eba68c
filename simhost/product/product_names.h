// The Snugview product's published names: its menu items, the maker and its shared submenu, and
// the product page's path. The about message and the page's address are held to a shape
// (about_shape.h), not to this build's wording. What the product checks hold a module to, and the
// item `simhost run` chooses unless told otherwise.
#pragma once

namespace simhost {

inline constexpr char kFitItemLabel[] = "Snugview";
inline constexpr char kAboutItemLabel[] = "Snugview..";
// The maker's submenu under "About", shared by all of its plug-ins.
inline constexpr char kSharedAboutGroup[] = "About Vellumtide Plugins";
// The maker, as its shared submenu names it; the about message names it too.
inline constexpr char kMakerName[] = "Vellumtide";
// The product page's path on the maker's site; the site itself is the maker's to choose.
inline constexpr char kProductPagePath[] = "/digital-downloads/snugview";

} // namespace simhost
