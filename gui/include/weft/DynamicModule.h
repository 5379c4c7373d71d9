// A shared library loaded by name, from which functions are looked up by name.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class DynamicModule : public GuiAllocatedObject
{
public:
    // An empty name loads nothing; a library that cannot be loaded throws GenericException with the system's
    // reason.
    explicit DynamicModule(const String& name);
    DynamicModule(const DynamicModule&) = delete;
    DynamicModule& operator=(const DynamicModule&) = delete;
    // Frees the library.
    ~DynamicModule();

    const String& getModuleName() const { return d_moduleName; }
    bool isLoaded() const { return d_handle != nullptr; }
    // The exported symbol's address, null when absent.
    void* findSymbol(const String& symbol) const;

private:
    String d_moduleName;
    void* d_handle = nullptr;
};

} // namespace Weft
