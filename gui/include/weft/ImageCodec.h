// The image codec module the GUI names in its log header; texture loading itself belongs to the renderer.
#pragma once

#include "weft/Base.h"
#include "weft/String.h"

namespace Weft
{

class ImageCodec : public GuiAllocatedObject
{
public:
    explicit ImageCodec(const String& identifier) : d_identifierString(identifier) {}
    virtual ~ImageCodec() = default;
    const String& getIdentifierString() const { return d_identifierString; }
    const String& getIdentifier() const { return d_identifierString; }
    // Empty unless the codec names its formats.
    const String& getSupportedFormats() const { return d_supportedFormat; }

protected:
    String d_identifierString;
    String d_supportedFormat;
};

} // namespace Weft
