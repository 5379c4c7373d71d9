// A reader of script files, registered with the resource group manager by its loading order (lower first).
#pragma once

#include "vela/DataStream.h"
#include "vela/String.h"

namespace Vela
{

class ScriptLoader
{
public:
    virtual ~ScriptLoader() = default;
    // Patterns of the form "*." + extension.
    virtual const StringVector& getScriptPatterns() const = 0;
    virtual void parseScript(DataStreamPtr& stream) = 0;
    virtual float getLoadingOrder() const = 0;
};

} // namespace Vela
