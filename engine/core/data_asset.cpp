/*
 * Walks the owned assets forward to enable them and backward to disable them, with each asset's
 * own flag skipping those already in the wanted state.
 */
#include "engine/core/data_asset.h"

#include <stdexcept>

namespace engine {

AssetLibrary::~AssetLibrary() {
  DisableAll();
}

void AssetLibrary::EnableAll() {
  enabled_ = true;
  // By index: an asset's hook may create further assets, which Create enables itself.
  for (std::size_t i = 0; i < assets_.size(); ++i) {
    DataAsset& asset = *assets_[i];
    if (asset.enabled_) continue;
    // The flag follows the hook, so an asset whose hook throws still counts as disabled.
    asset.WhenEnabled();
    asset.enabled_ = true;
  }
}

void AssetLibrary::DisableAll() {
  // Cleared first, so an asset created by a disable hook is not enabled.
  enabled_ = false;
  for (std::size_t i = assets_.size(); i-- > 0;) {
    DataAsset& asset = *assets_[i];
    if (!asset.enabled_) continue;
    asset.enabled_ = false;
    asset.WhenDisabled();
  }
}

void AssetLibrary::Enable(DataAsset& asset) {
  RequireOwned(asset);
  if (asset.enabled_) return;
  asset.WhenEnabled();
  asset.enabled_ = true;
}

void AssetLibrary::Disable(DataAsset& asset) {
  RequireOwned(asset);
  if (!asset.enabled_) return;
  // Cleared before the hook, so a nested Disable returns at once.
  asset.enabled_ = false;
  asset.WhenDisabled();
}

void AssetLibrary::RequireOwned(const DataAsset& asset) const {
  for (const auto& owned : assets_) {
    if (owned.get() == &asset) return;
  }
  throw std::invalid_argument("asset \"" + asset.name + "\" belongs to another library");
}

}  // namespace engine
