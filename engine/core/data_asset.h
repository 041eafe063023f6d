#pragma once
// Data assets: shared objects authored beside the scenes (events, variables, settings) that live
// for the whole program, and the library that owns them and tells them when they are loaded.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class AssetLibrary;

// Base of every data asset. Assets are shared by address, so they are never copied.
class DataAsset {
 public:
  DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;
  virtual ~DataAsset() = default;

  [[nodiscard]] bool Enabled() const { return enabled_; }

  std::string name;

 protected:
  // The asset has been loaded: at program start, or at once when created later.
  virtual void WhenEnabled() {}
  // The asset is being unloaded: at program end, before any asset is destroyed.
  virtual void WhenDisabled() {}

 private:
  friend class AssetLibrary;
  bool enabled_ = false;
};

// Owns the program's data assets and drives their enable and disable hooks.
class AssetLibrary {
 public:
  AssetLibrary() = default;
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;
  // Disables every asset still enabled before destroying any of them, so an asset may still reach
  // the others while it is disabled.
  ~AssetLibrary();

  // The asset lives as long as the library. Once the library is enabled, a new asset is enabled
  // before this returns.
  template <class T, class... A>
  T& Create(std::string name, A&&... args) {
    static_assert(std::is_base_of_v<DataAsset, T>, "a library holds data assets only");
    auto asset = std::make_unique<T>(std::forward<A>(args)...);
    T& created = *asset;
    created.name = std::move(name);
    assets_.push_back(std::move(asset));
    if (enabled_) Enable(created);
    return created;
  }

  // Enables every asset in creation order (program start).
  void EnableAll();
  // Disables every enabled asset in reverse creation order (program end).
  void DisableAll();

  // Loads or unloads one asset of this library; doing what is already done does nothing.
  // Throws std::invalid_argument for an asset the library does not own.
  void Enable(DataAsset& asset);
  void Disable(DataAsset& asset);

  // The first asset, in creation order, with this name and of type T; null when there is none.
  template <class T>
  [[nodiscard]] T* Find(std::string_view name) const {
    for (const auto& asset : assets_) {
      if (asset->name != name) continue;
      if (auto* found = dynamic_cast<T*>(asset.get())) return found;
    }
    return nullptr;
  }

  [[nodiscard]] bool Enabled() const { return enabled_; }
  [[nodiscard]] std::size_t Count() const { return assets_.size(); }

 private:
  void RequireOwned(const DataAsset& asset) const;

  std::vector<std::unique_ptr<DataAsset>> assets_;
  bool enabled_ = false;
};

}  // namespace engine
