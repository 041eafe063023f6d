#pragma once
// Which desk a pile zone belongs to, and so which saved pile it rebuilds at start-up.
enum class SaveProgression : int {
  haircutDesk = 0,
  WashingDesk = 1,
  DryAreaDesk = 2,
  NailDesk = 3,
  RibbonDesk = 4,
};
