// Encoders and decoders of one file type each, kept in one registry by type name (an image file extension,
// for example). Loading finds a codec by extension or by a file's first bytes; saving by the wanted extension.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/DataStream.h"
#include "vela/SharedPtr.h"
#include "vela/VelaName.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Vela
{

using MemoryDataStreamPtr = SharedPtr<MemoryDataStream>;

class Codec : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    // What travels with the decoded bytes; its subclasses describe them.
    class CodecData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
    {
    public:
        virtual ~CodecData() = default;
        virtual TVelaName dataType() const { return TVelaName("CodecData"); }
    };
    using CodecDataPtr = SharedPtr<CodecData>;
    // The stream that owns the decoded block and the data that describes it.
    using DecodeResult = std::pair<MemoryDataStreamPtr, CodecDataPtr>;

    virtual ~Codec() = default;
    // Encodes into memory.
    virtual DataStreamPtr code(MemoryDataStreamPtr& input, CodecDataPtr& data) const = 0;
    // Encodes into the named file, replacing it.
    virtual void codeToFile(MemoryDataStreamPtr& input, const String& outFileName, CodecDataPtr& data) const = 0;
    virtual DecodeResult decode(DataStreamPtr& input) const = 0;
    // The registry key, for example the extension.
    virtual TVelaName getType() const = 0;
    // The kind of data decoded.
    virtual TVelaName getDataType() const = 0;
    // True when magicNumberToFileExt of the same bytes is not the empty name.
    virtual bool magicNumberMatch(const char* magic, size_t count) const;
    // The type the leading bytes of a file identify, or the empty name.
    virtual TVelaName magicNumberToFileExt(const char* magic, size_t count) const = 0;

    // Adds the codec under its type; throws ItemIdentityException when the type is taken. The registry does
    // not own codecs: whoever registers one deletes it after unregistering.
    static void registerCodec(Codec* codec);
    static void unregisterCodec(Codec* codec);
    static bool isCodecRegistered(const TVelaName& type);
    // Throws ItemIdentityException when no codec is registered under the name (compared without case).
    static Codec* getCodec(const TVelaName& extension);
    // The codec that recognises the bytes, or null; a codec naming another type hands over to that type's codec.
    static Codec* getCodec(const char* magic, size_t count);
    // Every registered type name, in registry order.
    static std::vector<TVelaName> getExtensions();
};

} // namespace Vela
