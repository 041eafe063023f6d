#pragma once
// Base of the variable assets: one shared current value each, optionally reset at every start.
#include <string_view>

#include "game_assets/game_asset.h"

class GameVariable : public GameAsset {
 public:
  static constexpr std::string_view kUseInitialValueTooltip =
      "Oyunun her başlangıcında değeri reset etmeyi temsil eder. Eğer variable resetable ise true, "
      "değilse false olmalıdır.";

 protected:
  explicit GameVariable(bool useInitialValue) : useInitialValue(useInitialValue) {}

  bool useInitialValue = false;
};

// The value, its editor-set initial value and the reset on load, shared by the five variable types.
template <class T>
class ValueVariable : public GameVariable {
 public:
  static constexpr std::string_view kInitialValueTooltip =
      "Oyun her başladığında değer kaçta kalmış olursa olsun variableın başlayacağı değerdir. Bir nevi "
      "resetable variable yapılmaktadır. Sadece oyun başında setlenir.";

  [[nodiscard]] T Value() const { return savedValue; }

  T initialValue{};

 protected:
  ValueVariable(bool useInitialValue, T initialValue)
      : GameVariable(useInitialValue), initialValue(initialValue) {}

  // Loading the asset is the start of a game: a resettable variable begins at its initial value,
  // any other keeps what it holds.
  void WhenEnabled() override {
    if (useInitialValue) savedValue = initialValue;
  }

  // Lives in memory only, so every fresh load starts at the type's zero value.
  T savedValue{};
};
