// A window-factory module: with a library it forwards registration to the library's entry points; without one
// (as the scheme loader makes them) its requests do nothing, the system registering its factories itself.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class DynamicModule;

class FactoryModule : public GuiAllocatedObject
{
public:
    FactoryModule() = default;
    // Binds to a loaded library (taking it over) and looks its two entry points up.
    explicit FactoryModule(DynamicModule* module);
    FactoryModule(const FactoryModule&) = delete;
    FactoryModule& operator=(const FactoryModule&) = delete;
    virtual ~FactoryModule();

    // InvalidRequestException when a bound library lacks the entry point.
    void registerFactory(const String& type) const;
    unsigned int registerAllFactories() const;

private:
    using RegisterFactoryFunction = void (*)(const String&);
    using RegisterAllFunction = unsigned int (*)();

    RegisterFactoryFunction d_regFunc = nullptr;
    RegisterAllFunction d_regAllFunc = nullptr;
    DynamicModule* d_module = nullptr;
};

} // namespace Weft
