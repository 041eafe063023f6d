#pragma once
// The same view-parallel turn as LookatCamera, under the other name that scenes carry.
#include "salon/scene/lookat_camera.h"

class LookAtCamera : public LookatCamera {};
