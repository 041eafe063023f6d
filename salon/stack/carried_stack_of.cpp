/*
 * Finds the entrant's stack or reports an error and returns null, which the caller has to test
 * for.
 */
#include "salon/stack/carried_stack_of.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"

IItemList* CarriedStackOf(engine::SceneObject& entrant, std::string_view zone) {
  if (IItemList* stack = entrant.Find<IItemList>()) return stack;
  const std::string message = "the player entering the " + std::string(zone) + " carries no stack";
  // The exception is built and reported but not thrown, so the caller carries on.
  entrant.GetWorld().GetErrors().Report("task", std::make_exception_ptr(std::invalid_argument(message)));
  return nullptr;
}
