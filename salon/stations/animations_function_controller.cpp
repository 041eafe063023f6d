/*
 * Finds the machine among its ancestors at start and forwards the finished press to it.
 */
#include "salon/stations/animations_function_controller.h"

#include "salon/stations/machine_controller.h"

void AnimationsFunctionController::AtStart() {
  machineController = engine::HandleTo(Object().FindInAncestors<MachineController>());
}

void AnimationsFunctionController::PressFinished() {
  machineController->Press_Finished();
}
