// One entry of a bone transform list as the animation blend trees mix them.
#pragma once

#include "vela/Quaternion.h"

namespace Vela
{

struct BoneTransform
{
    Vector3 translation{0, 0, 0};
    Quaternion orientation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

} // namespace Vela
