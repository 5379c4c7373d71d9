// Resource locations: an archive is a named collection of files (a folder, a file package) that the resource
// system lists, searches and opens; each kind comes with a factory that makes it by type name, and the archive
// manager keeps the factories by type and the archives by name.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/STLAllocator.h"
#include "vela/SharedPtr.h"
#include "vela/Singleton.h"
#include "vela/String.h"
#include "vela/VelaName.h"
#include "vela/VelaObject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Vela
{

class Archive;

// One file of an archive listing.
struct FileInfo
{
    Archive* archive = nullptr;
    // The name to pass to open (for folders the path below the folder).
    TVelaName filename;
    // The directory part of filename with its trailing separator; empty for packages.
    TVelaName path;
    TVelaName basename;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    // Storage of a package entry: 0 stored, 1 LZMA, 2 snappy; 0 for folders.
    uint8_t kind = 0;
};

using VelaNameVector = std::vector<TVelaName, STLAllocator<TVelaName>>;
using VelaNameVectorPtr = SharedPtr<VelaNameVector>;
using FileInfoList = std::vector<FileInfo, STLAllocator<FileInfo>>;
using FileInfoListPtr = SharedPtr<FileInfoList>;

class Archive : public VelaObject
{
    VELA_DECLARE_CLASS()

public:
    // Walks the files of an archive; false from visit ends the walk.
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        virtual bool visit(const FileInfo& info) = 0;
    };

    // Read-only until load decides otherwise.
    Archive(const TVelaName& name, const TVelaName& archType) : VelaObject(name), type(archType) {}
    ~Archive() override = default;

    virtual bool isCaseSensitive() const = 0;
    using VelaObject::load; // the object-stream form stays callable
    virtual void load() = 0;
    virtual void unload() = 0;
    virtual bool isReadOnly() const { return readOnly; }
    virtual DataStreamPtr open(const TVelaName& filename, bool readOnly = true) = 0;
    // Both throw UnimplementedException unless the kind supports them.
    virtual DataStreamPtr create(const TVelaName& filename);
    virtual void remove(const TVelaName& filename);
    virtual VelaNameVectorPtr list(bool recursive = true, bool dirs = false) = 0;
    virtual FileInfoListPtr listFileInfo(bool recursive = true, bool dirs = false) = 0;
    // Hands each record of the recursive listing without directories to the visitor, in list order.
    virtual void visit(Visitor* visitor);
    virtual VelaNameVectorPtr find(const String& pattern, bool recursive = true, bool dirs = false) = 0;
    virtual bool exists(const TVelaName& filename) = 0;
    virtual int64_t getModifiedTime(const TVelaName& filename) = 0;
    virtual FileInfoListPtr findFileInfo(const String& pattern, bool recursive = true, bool dirs = false) = 0;

    const TVelaName& getType() const { return type; }

protected:
    TVelaName type;
    bool readOnly = true;
};

// A factory of products by type name.
template <class T>
class FactoryObj
{
public:
    virtual ~FactoryObj() = default;
    virtual const TVelaName& getType() const = 0;
    virtual T* createInstance(const TVelaName& name) = 0;
    virtual void destroyInstance(T* product) = 0;
};

class ArchiveFactory : public FactoryObj<Archive>, public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // Deletes the archive through its virtual destructor; null is ignored.
    void destroyInstance(Archive* archive) override { delete archive; }
};

// The factory of one archive class made from (name, type), with the type name interned once.
template <class T, const char* TypeName>
class TArchiveFactory : public ArchiveFactory
{
public:
    const TVelaName& getType() const override { return typeName(); }
    Archive* createInstance(const TVelaName& name) override { return new T(name, typeName()); }

    static const TVelaName& typeName()
    {
        static const TVelaName interned(TypeName);
        return interned;
    }
};

class ArchiveManager : public Singleton<ArchiveManager>,
                       public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using ArchiveMap =
        std::map<TVelaName, Archive*, std::less<TVelaName>, STLAllocator<std::pair<const TVelaName, Archive*>>>;

    ArchiveManager() = default;
    // Unloads every archive and hands it back to its factory.
    ~ArchiveManager();

    // The archive kept under name whatever its type, else a new one of the type, loaded and kept. Throws
    // ItemIdentityException when no factory serves the type; an exception from the archive's load leaves
    // nothing kept.
    Archive* load(const TVelaName& name, const TVelaName& archiveType);
    // Nothing when no archive has the name.
    void unload(const TVelaName& name);
    void unload(Archive* archive);
    // The first factory of a type stays; the registration is logged either way.
    void addArchiveFactory(ArchiveFactory* factory);

    const ArchiveMap& getArchives() const { return archives; }

private:
    void destroy(ArchiveMap::iterator it, const char* source);

    std::map<TVelaName, ArchiveFactory*, std::less<TVelaName>,
             STLAllocator<std::pair<const TVelaName, ArchiveFactory*>>>
        factories;
    ArchiveMap archives;
};

} // namespace Vela
