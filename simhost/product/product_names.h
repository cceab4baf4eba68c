// The Snugview product's published names and texts: its menu items, the maker's shared submenu,
// the about box and the product page. What the product checks hold a module to, and the item
// `simhost run` chooses unless told otherwise.
#pragma once

namespace simhost {

inline constexpr char kFitItemLabel[] = "Snugview";
inline constexpr char kAboutItemLabel[] = "Snugview..";
// The maker's submenu under "About", shared by all of its plug-ins.
inline constexpr char kSharedAboutGroup[] = "About Vellumtide Plugins";
inline constexpr char kAboutText[] = "Snugview 25.3\n\nVellumtide, 2024";
inline constexpr char kProductPage[] = "https://www.vellumtide.com/digital-downloads/snugview";

} // namespace simhost
