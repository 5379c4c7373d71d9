// The engine's own reader and writer of DDS files.
#pragma once

#include "vela/ImageCodec.h"

namespace Vela
{

class DDSCodec : public ImageCodec
{
public:
    DDSCodec();

    DataStreamPtr code(MemoryDataStreamPtr& input, CodecDataPtr& data) const override;
    void codeToFile(MemoryDataStreamPtr& input, const String& outFileName, CodecDataPtr& data) const override;
    // Keeps compressed data compressed unless the active render system cannot show it.
    DecodeResult decode(DataStreamPtr& input) const override;
    // Compressed data becomes PF_A8R8G8B8 when decompress is set or the active render system has no DXT
    // texture compression.
    DecodeResult decode(DataStreamPtr& input, bool decompress) const;
    TVelaName getType() const override;
    TVelaName magicNumberToFileExt(const char* magic, size_t count) const override;

    // Registers the one instance, once.
    static void startup();
    static void shutdown();

private:
    // The header and pixel bytes of a DDS file; throws UnimplementedException for what it cannot write.
    void encodeTo(DataStream& out, MemoryDataStreamPtr& input, CodecDataPtr& data) const;

    static DDSCodec* instance;
};

} // namespace Vela
