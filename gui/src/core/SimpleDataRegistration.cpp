#include "weft/SimpleDataRegistration.h"

namespace Weft
{

void SimpleDataRegistration::registerAll() {}

void SimpleDataRegistration::unregisterAll() {}

} // namespace Weft
