#include "weft/DynamicModule.h"

#include "weft/Exceptions.h"
#include "weft/FactoryModule.h"

#include "vela/DynLib.h"

#include "plat/text.h"

#include <dlfcn.h>

namespace Weft
{

namespace
{
const char* const kSource = "weft/src/WeftDynamicModule";
const char* const kFactorySource = "weft/src/WeftFactoryModule";
} // namespace

DynamicModule::DynamicModule(const String& name) : d_moduleName(name)
{
    if (name.empty())
        return;
    dlerror();
    d_handle = dlopen(Vela::DynLib::systemFileName(plat::wideToGbk(name.toU16())).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!d_handle)
    {
        const char* reason = dlerror();
        WEFT_THROW(GenericException, "DynamicModule::DynamicModule - Failed to load module '" + name +
                                         "': " + String(reason ? reason : "Unknown Error"));
    }
}

DynamicModule::~DynamicModule()
{
    if (d_handle)
        dlclose(d_handle);
}

void* DynamicModule::findSymbol(const String& symbol) const
{
    return d_handle ? dlsym(d_handle, symbol.toUtf8().c_str()) : nullptr;
}

// ---- window-factory modules ----

FactoryModule::FactoryModule(DynamicModule* module) : d_module(module)
{
    d_regFunc = reinterpret_cast<RegisterFactoryFunction>(module->findSymbol("registerFactory"));
    d_regAllFunc = reinterpret_cast<RegisterAllFunction>(module->findSymbol("registerAllFactories"));
}

FactoryModule::~FactoryModule()
{
    delete d_module;
}

void FactoryModule::registerFactory(const String& type) const
{
    if (!d_module)
        return;
    if (!d_regFunc)
        throw InvalidRequestException("FactoryModule::registerFactory - Required function export 'void "
                                      "registerFactory(const String& type)' was not found in module '" +
                                          d_module->getModuleName() + "'.",
                                      kFactorySource, __LINE__);
    d_regFunc(type);
}

unsigned int FactoryModule::registerAllFactories() const
{
    if (!d_module)
        return 0;
    if (!d_regAllFunc)
        throw InvalidRequestException("FactoryModule::registerAllFactories - Required function export 'uint "
                                      "registerAllFactories(void)' was not found in module '" +
                                          d_module->getModuleName() + "'.",
                                      kFactorySource, __LINE__);
    return d_regAllFunc();
}

} // namespace Weft
