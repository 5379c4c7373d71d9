#include "vela/FreeImageCodec.h"

#include "vela/Exception.h"
#include "vela/LogManager.h"
#include "vela/StringUtil.h"

#include "plat/file.h"

#include <FreeImage.h>

#include <cstring>
#include <memory>

namespace Vela
{

std::vector<FreeImageCodec*> FreeImageCodec::codecs;

namespace
{

constexpr int kFreeImageDDS = FIF_DDS;

struct BitmapDeleter
{
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
struct MemoryDeleter
{
    void operator()(FIMEMORY* m) const { FreeImage_CloseMemory(m); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;
using Memory = std::unique_ptr<FIMEMORY, MemoryDeleter>;

struct EngineBuffer
{
    void operator()(void* p) const { getMalloc()->free(p); }
};

void loadErrorHandler(FREE_IMAGE_FORMAT fif, const char* message)
{
    String line = "FreeImage error: '" + String(message ? message : "") + "'";
    const char* format = fif != FIF_UNKNOWN ? FreeImage_GetFormatFromFIF(fif) : nullptr;
    if (format)
        line += " when loading format " + String(format);
    if (LogManager* log = LogManager::getSingletonPtr())
        log->logMessage(line);
}

void saveErrorHandler(FREE_IMAGE_FORMAT, const char* message)
{
    VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, message ? message : "", "FreeImageCodec::save");
}

// The FreeImage type and the pixel format it is written from, for a pixel format.
bool exportLayout(PixelFormat format, FREE_IMAGE_TYPE& type, PixelFormat& required)
{
    switch (format)
    {
    case PF_L8:
    case PF_A8:
        type = FIT_BITMAP;
        required = format;
        return true;
    case PF_L16:
        type = FIT_UINT16;
        required = format;
        return true;
    case PF_A4L4:
    case PF_BYTE_LA:
    case PF_R5G6B5:
    case PF_B5G6R5:
    case PF_A4R4G4B4:
    case PF_A1R5G5B5:
    case PF_R8G8B8:
    case PF_B8G8R8:
    case PF_A8R8G8B8:
    case PF_A8B8G8R8:
    case PF_B8G8R8A8:
    case PF_A2R10G10B10:
    case PF_A2B10G10R10:
    case PF_X8R8G8B8:
    case PF_X8B8G8R8:
    case PF_R8G8B8A8:
    case PF_R3G3B2:
        type = FIT_BITMAP;
        required = PixelUtil::hasAlpha(format) ? PF_A8R8G8B8 : PF_R8G8B8;
        return true;
    case PF_FLOAT16_RGB:
    case PF_FLOAT16_GR:
    case PF_FLOAT32_GR:
        type = FIT_RGBF;
        required = PF_FLOAT32_RGB;
        return true;
    case PF_FLOAT32_RGB:
        type = FIT_RGBF;
        required = format;
        return true;
    case PF_FLOAT16_RGBA:
        type = FIT_RGBAF;
        required = PF_FLOAT32_RGBA;
        return true;
    case PF_FLOAT32_RGBA:
        type = FIT_RGBAF;
        required = format;
        return true;
    case PF_SHORT_RGBA:
        type = FIT_RGBA16;
        required = format;
        return true;
    case PF_FLOAT16_R:
        type = FIT_FLOAT;
        required = PF_FLOAT32_R;
        return true;
    case PF_FLOAT32_R:
        type = FIT_FLOAT;
        required = format;
        return true;
    case PF_SHORT_GR:
        type = FIT_RGB16;
        required = PF_SHORT_RGB;
        return true;
    case PF_SHORT_RGB:
        type = FIT_RGB16;
        required = format;
        return true;
    default:
        return false;
    }
}

} // namespace

FreeImageCodec::FreeImageCodec(const String& type, int32_t freeImageType) : type(type), freeImageType(freeImageType) {}

void FreeImageCodec::startup()
{
    FreeImage_Initialise(FALSE);
    LogManager* log = LogManager::getSingletonPtr();
    if (log)
    {
        log->logMessage(LML_NORMAL, "FreeImage version: " + String(FreeImage_GetVersion()));
        log->logMessage(LML_NORMAL, FreeImage_GetCopyrightMessage());
    }
    String supported = "Supported formats: ";
    bool first = true;
    for (int i = 0; i < FreeImage_GetFIFCount(); ++i)
    {
        if (i == kFreeImageDDS)
            continue;
        const char* list = FreeImage_GetFIFExtensionList(FREE_IMAGE_FORMAT(i));
        if (!list)
            continue;
        if (!first)
            supported += ",";
        first = false;
        supported += list;
        for (const String& ext : StringUtil::split(list, ","))
        {
            if (ext.empty() || Codec::isCodecRegistered(TVelaName(ext)))
                continue;
            auto* codec = new FreeImageCodec(ext, i);
            codecs.push_back(codec);
            Codec::registerCodec(codec);
        }
    }
    if (log)
        log->logMessage(LML_NORMAL, supported);
    FreeImage_SetOutputMessage(loadErrorHandler);
}

void FreeImageCodec::shutdown()
{
    FreeImage_DeInitialise();
    for (FreeImageCodec* codec : codecs)
    {
        Codec::unregisterCodec(codec);
        delete codec;
    }
    codecs.clear();
}

TVelaName FreeImageCodec::magicNumberToFileExt(const char* magic, size_t count) const
{
    FreeImage_SetOutputMessage(loadErrorHandler);
    if (count == 0)
        return TVelaName();
    Memory memory(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(magic)), DWORD(count)));
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(memory.get(), int(count));
    if (fif == FIF_UNKNOWN)
        return TVelaName();
    String name = FreeImage_GetFormatFromFIF(fif);
    StringUtil::toLowerCase(name);
    return TVelaName(name);
}

Codec::DecodeResult FreeImageCodec::decode(DataStreamPtr& input) const
{
    FreeImage_SetOutputMessage(loadErrorHandler);
    MemoryDataStream whole(*input, true, true);
    Memory memory(FreeImage_OpenMemory(whole.getPtr(), DWORD(whole.size())));
    Bitmap bitmap(FreeImage_LoadFromMemory(FREE_IMAGE_FORMAT(freeImageType), memory.get(), 0));
    if (!bitmap)
        VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Error decoding image", "FreeImageCodec::decode");

    auto* data = new ImageData;
    CodecDataPtr dataPtr(data);
    data->depth = 1;
    data->width = FreeImage_GetWidth(bitmap.get());
    data->height = FreeImage_GetHeight(bitmap.get());

    switch (FreeImage_GetImageType(bitmap.get()))
    {
    case FIT_BITMAP:
    {
        const FREE_IMAGE_COLOR_TYPE colourType = FreeImage_GetColorType(bitmap.get());
        if (colourType == FIC_MINISWHITE || colourType == FIC_MINISBLACK)
            bitmap.reset(FreeImage_ConvertToGreyscale(Bitmap(std::move(bitmap)).get()));
        else if (FreeImage_GetBPP(bitmap.get()) < 8 || colourType == FIC_PALETTE || colourType == FIC_CMYK)
            bitmap.reset(FreeImage_ConvertTo24Bits(Bitmap(std::move(bitmap)).get()));
        if (!bitmap)
            VELA_EXCEPT(Exception::ERR_INTERNAL_ERROR, "Error decoding image", "FreeImageCodec::decode");
        switch (FreeImage_GetBPP(bitmap.get()))
        {
        case 8:
            data->format = PF_L8;
            break;
        case 16:
            data->format = FreeImage_GetGreenMask(bitmap.get()) == FI16_565_GREEN_MASK ? PF_R5G6B5 : PF_A1R5G5B5;
            break;
        case 24:
            data->format = PF_R8G8B8;
            break;
        case 32:
            data->format = PF_A8R8G8B8;
            break;
        default:
            break;
        }
        break;
    }
    case FIT_UINT16:
    case FIT_INT16:
        data->format = PF_L16;
        break;
    case FIT_FLOAT:
        data->format = PF_FLOAT32_R;
        break;
    case FIT_RGB16:
        data->format = PF_SHORT_RGB;
        break;
    case FIT_RGBA16:
        data->format = PF_SHORT_RGBA;
        break;
    case FIT_RGBF:
        data->format = PF_FLOAT32_RGB;
        break;
    case FIT_RGBAF:
        data->format = PF_FLOAT32_RGBA;
        break;
    default:
        break;
    }
    if (data->format == PF_UNKNOWN)
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Unknown or unsupported image format", "FreeImageCodec::decode");

    const size_t rowBytes = size_t(data->width) * PixelUtil::getNumElemBytes(data->format);
    data->size = rowBytes * data->height;
    MemoryDataStreamPtr output(new MemoryDataStream(data->size));
    // FreeImage keeps the bottom row first.
    const size_t pitch = FreeImage_GetPitch(bitmap.get());
    const BYTE* src = FreeImage_GetBits(bitmap.get());
    unsigned char* dest = output->getPtr();
    for (size_t y = 0; y < data->height; ++y)
        std::memcpy(dest + y * rowBytes, src + (data->height - 1 - y) * pitch, rowBytes);
    return DecodeResult(output, dataPtr);
}

void* FreeImageCodec::encode(MemoryDataStreamPtr& input, CodecDataPtr& codecData) const
{
    FreeImage_SetOutputMessage(saveErrorHandler);
    const auto* data = dynamic_cast<const ImageData*>(codecData.get());
    FREE_IMAGE_TYPE imageType = FIT_UNKNOWN;
    PixelFormat required = PF_UNKNOWN;
    if (!data || !exportLayout(data->format, imageType, required))
        VELA_EXCEPT(Exception::ERR_ITEM_NOT_FOUND, "Invalid image format", "FreeImageCodec::encode");
    const auto fif = FREE_IMAGE_FORMAT(freeImageType);

    auto canExport = [&](FREE_IMAGE_TYPE t, PixelFormat f)
    {
        return FreeImage_FIFSupportsExportType(fif, t) &&
               FreeImage_FIFSupportsExportBPP(fif, int(PixelUtil::getNumElemBits(f)));
    };
    if (!canExport(imageType, required))
    {
        if (required == PF_A8R8G8B8)
            required = PF_R8G8B8;
        else if (required == PF_A8B8G8R8)
            required = PF_B8G8R8;
    }
    const bool sourceAlpha = PixelUtil::hasAlpha(data->format);
    if (!FreeImage_FIFSupportsExportBPP(fif, int(PixelUtil::getNumElemBits(required))))
    {
        if (PixelUtil::getNumElemBits(required) == 32 && sourceAlpha && FreeImage_FIFSupportsExportBPP(fif, 24))
            required = PF_R8G8B8;
        else if (PixelUtil::getNumElemBits(required) == 128 && sourceAlpha && FreeImage_FIFSupportsExportBPP(fif, 96))
        {
            required = PF_FLOAT32_RGB;
            imageType = FIT_RGBF;
        }
    }

    const size_t width = data->width, height = data->height;
    if (input->size() < PixelUtil::getMemorySize(data->width, data->height, 1, data->format))
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "Image data larger than its pixel stream", "FreeImageCodec::encode");
    const unsigned char* pixels = input->getPtr();
    std::unique_ptr<void, EngineBuffer> converted;
    if (required != data->format)
    {
        converted.reset(getMalloc()->malloc(PixelUtil::getMemorySize(data->width, data->height, 1, required)));
        PixelBox src(data->width, data->height, 1, data->format, const_cast<unsigned char*>(pixels));
        PixelBox dst(data->width, data->height, 1, required, converted.get());
        PixelUtil::bulkPixelConversion(src, dst);
        pixels = static_cast<const unsigned char*>(converted.get());
    }

    const int bpp = int(PixelUtil::getNumElemBits(required));
    Bitmap bitmap(FreeImage_AllocateT(imageType, int(width), int(height), bpp));
    if (!bitmap)
        VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "FreeImage_AllocateT failed - possibly out of memory. ",
                    "Vela::FreeImageCodec::encode");
    if (required == PF_L8 || required == PF_A8)
    {
        Bitmap grey(FreeImage_ConvertToGreyscale(bitmap.get()));
        if (!grey)
            VELA_EXCEPT(Exception::ERR_INVALIDPARAMS, "FreeImage_AllocateT failed - possibly out of memory. ",
                        "Vela::FreeImageCodec::encode");
        bitmap = std::move(grey);
    }
    const size_t rowBytes = width * PixelUtil::getNumElemBytes(required);
    const size_t pitch = FreeImage_GetPitch(bitmap.get());
    BYTE* dest = FreeImage_GetBits(bitmap.get());
    for (size_t y = 0; y < height; ++y)
        std::memcpy(dest + (height - 1 - y) * pitch, pixels + y * rowBytes, rowBytes);
    return bitmap.release();
}

DataStreamPtr FreeImageCodec::code(MemoryDataStreamPtr& input, CodecDataPtr& data) const
{
    Bitmap bitmap(static_cast<FIBITMAP*>(encode(input, data)));
    Memory memory(FreeImage_OpenMemory());
    if (!FreeImage_SaveToMemory(FREE_IMAGE_FORMAT(freeImageType), bitmap.get(), memory.get(), 0))
        VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "FreeImage could not encode the image",
                    "FreeImageCodec::save");
    BYTE* bytes = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory.get(), &bytes, &size);
    MemoryDataStreamPtr out(new MemoryDataStream(size));
    std::memcpy(out->getPtr(), bytes, size);
    return out;
}

void FreeImageCodec::codeToFile(MemoryDataStreamPtr& input, const String& outFileName, CodecDataPtr& data) const
{
    Bitmap bitmap(static_cast<FIBITMAP*>(encode(input, data)));
    if (!FreeImage_Save(FREE_IMAGE_FORMAT(freeImageType), bitmap.get(), plat::nativePath(outFileName).c_str(), 0))
        VELA_EXCEPT(Exception::ERR_CANNOT_WRITE_TO_FILE, "FreeImage could not write '" + outFileName + "'",
                    "FreeImageCodec::save");
}

} // namespace Vela
