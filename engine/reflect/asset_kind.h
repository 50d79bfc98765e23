#pragma once
// The scene-file kind of an asset type ("sprite" in "sprite:hair/strand_red"), kept apart from
// the asset cache so that an asset type's header needs no JSON.

namespace eng {

/// Specialise next to each asset type: `template <> struct AssetKind<Sprite> { static constexpr
/// const char* name = "sprite"; };`
template <class T>
struct AssetKind;

}  // namespace eng
