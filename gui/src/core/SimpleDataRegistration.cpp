#include "weft/SimpleDataRegistration.h"

#include "weft/SimpleData.h"

namespace Weft
{

namespace
{
using namespace Vela::DataBinding;

template <class... T>
struct DataClasses
{
    static void registerAll() { ((Vela::registerComputeNodeFactory<T>(), T::initPropertySet()), ...); }
    // The factory (when the engine still has it) and the property set of each class.
    static void unregisterAll() { ((Vela::destroyFactory(&T::sClassInfo), T::releasePropertySet()), ...); }
};

// The order of registration.
using AllDataClasses = DataClasses<WeftStringData, WeftBoolData, WeftImageData, WeftImageStructData, WeftUDimData,
                                   WeftUVector2Data, WeftURectData, WeftVector2Data, WeftSizeData, WeftVector3Data,
                                   WeftRectData, WeftColourData, WeftUBoxData, WeftColourRectData>;
} // namespace

void SimpleDataRegistration::registerAll()
{
    AllDataClasses::registerAll();
}

void SimpleDataRegistration::unregisterAll()
{
    AllDataClasses::unregisterAll();
}

} // namespace Weft
