// An engine module attached to the root: installed, initialised once a render window exists, shut down and
// uninstalled, in that order, as the root drives it.
#pragma once

#include "vela/String.h"
#include "vela/VelaName.h"

namespace Vela
{

class Plugin
{
public:
    virtual ~Plugin() = default;
    virtual const TVelaName& getName() const = 0;
    virtual void install() = 0;
    // Once the root is initialised, or at once when it already is.
    virtual void initialise() = 0;
    virtual void shutdown() = 0;
    virtual void uninstall() = 0;
    // A text command offered to the plug-ins in turn; true when this one took it.
    virtual bool executeCommand(const String&, const String&, String*) { return false; }
};

} // namespace Vela
