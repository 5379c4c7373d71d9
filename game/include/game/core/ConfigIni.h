#pragma once

#include "tavik/IniFile.h"
#include "tavik/ResourceStream.h"
#include "tavik/String.h"

// Loads a settings file of the resource group "Config": through the engine's resource index when it holds the
// name, else the plain file in the client's "config" folder, which is where that group's files lie.
inline bool loadConfigIni(Tavik::IniFile& ini, const char* name)
{
    Tavik::IResourceLocator* index = Tavik::getResourceLocator();
    if (index != nullptr && index->resourceExists(name))
        return ini.load(name, "Config");
    Tavik::String path("config/");
    path += name;
    return ini.loadFile(path.c_str());
}
