#pragma once
// The six kinds of animal; the washing machine picks an animal's clean skin by it.
enum class AnimalType : int {
  Cat1 = 0,
  Cat2 = 1,
  Cat3 = 2,
  Dog1 = 3,
  Dog2 = 4,
  Dog3 = 5,
};
