#pragma once
// Names for the first grooming steps. Progression itself is kept and compared as a plain int.
enum class AnimalProgression : int {
  Step1 = 0,
  Step2 = 1,
  Step3 = 2,
  Step4 = 3,
};
