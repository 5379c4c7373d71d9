// Dynamic libraries loaded by name, and the registry that loads each one once and unloads them all at
// shutdown. Names are given as the system's Windows heritage wrote them: a trailing ".dll" stands for the
// ".so" beside it, and paths go through the platform's path resolution.
#pragma once

#include "vela/String.h"
#include "vela/VelaName.h"

#include <map>

namespace Vela
{

class DynLib
{
public:
    explicit DynLib(const TVelaName& libraryName) : name(libraryName) {}
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;

    // Logs "Loading library " and the name, then loads the module; throws InternalErrorException with the
    // system's message when it cannot.
    void load();
    // Logs "Unloading library " and the name, then frees the module; a library never loaded frees nothing.
    void unload();
    // The exported symbol's address, or null.
    void* getSymbol(const String& symbolName) const;

    const TVelaName& getName() const { return name; }
    bool isLoaded() const { return module != nullptr; }

    // The file the system is asked for: ".dll" at the end becomes ".so"; a name with a folder, or one found in
    // the current folder, takes the spelling on disk.
    static String systemFileName(const String& libraryName);

private:
    TVelaName name;
    void* module = nullptr;
};

class DynLibManager
{
public:
    // Becomes the single instance.
    DynLibManager();
    DynLibManager(const DynLibManager&) = delete;
    DynLibManager& operator=(const DynLibManager&) = delete;
    // Unloads and deletes every library in name order.
    virtual ~DynLibManager();

    static DynLibManager* getSingletonPtr();
    static DynLibManager& getSingleton();

    // The library already loaded under the name, else a newly loaded one; a failed load throws and keeps
    // nothing.
    DynLib* load(const String& libraryName);
    // Forgets, unloads and deletes the library.
    void unload(DynLib* library);

    size_t getLibraryCount() const { return libraries.size(); }

private:
    std::map<TVelaName, DynLib*> libraries;
};

} // namespace Vela
