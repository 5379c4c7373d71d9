#include "vela/SkeletonMO.h"

namespace Vela
{

VELA_IMPLEMENT_CLASS(SkeletonMO, "SkeletonMO", MovableObject);

const TVelaName& SkeletonMO::getMovableType() const
{
    static const TVelaName type("SkeletonMO");
    return type;
}

} // namespace Vela
