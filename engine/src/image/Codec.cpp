#include "vela/Codec.h"

#include "vela/Exception.h"

#include <map>
#include <mutex>

namespace Vela
{
namespace
{

// Names order by their table identity, so lookups ignore letter case. Registration happens at engine start
// and end on the main thread; the lock keeps worker-thread lookups sound all the same.
struct Registry
{
    std::mutex lock;
    std::map<TVelaName, Codec*> codecs;
};

Registry& registry()
{
    static Registry* r = new Registry; // outlives every static that might unregister at exit
    return *r;
}

} // namespace

bool Codec::magicNumberMatch(const char* magic, size_t count) const
{
    return !magicNumberToFileExt(magic, count).isEmpty();
}

void Codec::registerCodec(Codec* codec)
{
    const TVelaName type = codec->getType();
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        if (r.codecs.emplace(type, codec).second)
            return;
    }
    VELA_EXCEPT(Exception::ERR_DUPLICATE_ITEM, type.toString() + " already has a registered codec. ",
                "Vela::Codec::registerCodec");
}

void Codec::unregisterCodec(Codec* codec)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.codecs.erase(codec->getType());
}

bool Codec::isCodecRegistered(const TVelaName& type)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.codecs.count(type) != 0;
}

Codec* Codec::getCodec(const TVelaName& extension)
{
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.codecs.find(extension);
        if (it != r.codecs.end())
            return it->second;
    }
    VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Can not find codec for '" + extension.toString() + "' image format.\n",
                "Codec::getCodec");
}

Codec* Codec::getCodec(const char* magic, size_t count)
{
    Registry& r = registry();
    Codec* found = nullptr;
    TVelaName ext;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        for (const auto& entry : r.codecs)
        {
            ext = entry.second->magicNumberToFileExt(magic, count);
            if (!ext.isEmpty())
            {
                found = entry.second;
                break;
            }
        }
    }
    if (!found)
        return nullptr;
    if (ext == found->getType())
        return found;
    return getCodec(ext);
}

std::vector<TVelaName> Codec::getExtensions()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::vector<TVelaName> out;
    out.reserve(r.codecs.size());
    for (const auto& entry : r.codecs)
        out.push_back(entry.first);
    return out;
}

} // namespace Vela
