#include "vela/DynLib.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/StringUtil.h"

#include "plat/file.h"

#include <dlfcn.h>

#include <memory>

namespace Vela
{

namespace
{
constexpr const char* kFile = "VelaDynLib";

DynLibManager* instance = nullptr;

void logLine(const String& text)
{
    if (LogManager* logs = LogManager::getSingletonPtr())
        logs->logMessage(text, LML_NORMAL);
}

// The loader's own description of its last failure, one line.
String systemError()
{
    const char* text = dlerror();
    return text ? String(text) : String();
}
} // namespace

String DynLib::systemFileName(const String& libraryName)
{
    String file = libraryName;
    if (file.size() >= 4 && StringUtil::endsWith(file, ".dll", true))
        file.replace(file.size() - 4, 4, ".so");
    if (file.find_first_of("/\\") != String::npos)
        return plat::nativePath(file);
    // A bare name is looked for in the current folder first, as the system this ran on did; else the
    // loader searches its own folders.
    const std::string local = plat::nativePath(file);
    if (plat::getFileAttributes(file.c_str()) != plat::INVALID_FILE_ATTRIBUTES)
        return "./" + local;
    return file;
}

void DynLib::load()
{
    const String text = name.toString();
    logLine("Loading library " + text);
    dlerror();
    module = dlopen(systemFileName(text).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>(
            "Could not load dynamic library " + text + ".  System Error: " + systemError(), "DynLib::load", kFile, 80);
}

void DynLib::unload()
{
    const String text = name.toString();
    logLine("Unloading library " + text);
    if (!module)
        return;
    dlerror();
    const int result = dlclose(module);
    module = nullptr;
    if (result != 0)
        throw ExceptionFactory::create<Exception::ERR_INTERNAL_ERROR>("Could not unload dynamic library " + text +
                                                                          ".  System Error: " + systemError(),
                                                                      "DynLib::unload", kFile, 98);
}

void* DynLib::getSymbol(const String& symbolName) const
{
    return module ? dlsym(module, symbolName.c_str()) : nullptr;
}

DynLibManager::DynLibManager()
{
    instance = this;
}

DynLibManager::~DynLibManager()
{
    for (auto& entry : libraries)
    {
        try
        {
            entry.second->unload();
        }
        catch (const Exception&)
        {
            // Already in the log; the other libraries still go.
        }
        delete entry.second;
    }
    libraries.clear();
    if (instance == this)
        instance = nullptr;
}

DynLibManager* DynLibManager::getSingletonPtr()
{
    return instance;
}

DynLibManager& DynLibManager::getSingleton()
{
    if (!instance)
        VELA_EXCEPT(Exception::ERR_INVALID_STATE, "DynLibManager not created", "DynLibManager::getSingleton");
    return *instance;
}

DynLib* DynLibManager::load(const String& libraryName)
{
    const TVelaName key(libraryName);
    auto it = libraries.find(key);
    if (it != libraries.end())
        return it->second;
    auto library = std::make_unique<DynLib>(key);
    library->load();
    libraries[key] = library.get();
    return library.release();
}

void DynLibManager::unload(DynLib* library)
{
    if (!library)
        return;
    std::unique_ptr<DynLib> owned(library);
    auto it = libraries.find(library->getName());
    if (it != libraries.end() && it->second == library)
        libraries.erase(it);
    library->unload();
}

} // namespace Vela
