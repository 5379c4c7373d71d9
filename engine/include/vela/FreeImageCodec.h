// Picture files read and written through the FreeImage library: one codec per file extension it lists,
// DDS excepted (the engine reads and writes DDS itself).
#pragma once

#include "vela/ImageCodec.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class FreeImageCodec : public ImageCodec
{
public:
    FreeImageCodec(const String& type, int32_t freeImageType);

    DataStreamPtr code(MemoryDataStreamPtr& input, CodecDataPtr& data) const override;
    void codeToFile(MemoryDataStreamPtr& input, const String& outFileName, CodecDataPtr& data) const override;
    DecodeResult decode(DataStreamPtr& input) const override;
    TVelaName getType() const override { return type; }
    TVelaName magicNumberToFileExt(const char* magic, size_t count) const override;

    // Starts FreeImage and registers a codec for every extension that has none yet; logs the library's version,
    // notice and supported formats.
    static void startup();
    // Stops FreeImage, unregisters and deletes the codecs.
    static void shutdown();

private:
    // The image data and pixels as a bitmap FreeImage can save in this codec's format.
    void* encode(MemoryDataStreamPtr& input, CodecDataPtr& data) const;

    TVelaName type;
    int32_t freeImageType;

    static std::vector<FreeImageCodec*> codecs;
};

} // namespace Vela
