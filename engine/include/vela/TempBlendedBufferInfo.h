// The temporary vertex buffers that software blending writes into: for one vertex data it remembers the source
// position and normal buffers, borrows destination copies from the hardware buffer manager and binds them in
// place of the sources. The manager may take a copy back after a few frames; the holder then blends again.
#pragma once

#include "vela/HardwareBufferManager.h"

#include <cstdint>

namespace Vela
{

class VertexData;

class TempBlendedBufferInfo : public HardwareBufferLicensee
{
public:
    TempBlendedBufferInfo() = default;
    // Gives back the copies it holds.
    ~TempBlendedBufferInfo() override;
    TempBlendedBufferInfo(const TempBlendedBufferInfo&) = delete;
    TempBlendedBufferInfo& operator=(const TempBlendedBufferInfo&) = delete;

    // Remembers the position and normal sources of the vertex data.
    void extractFrom(const VertexData* sourceData);
    // Borrows the destination copies that are not held yet.
    void checkoutTempCopies(bool positions = true, bool normals = true);
    // Binds the held copies into the target's bindings; with suppress, their hardware upload waits.
    void bindTempCopies(VertexData* targetData, bool suppressHardwareUpload);
    // True when every needed copy is still held; the held ones are touched so they stay lent.
    bool buffersCheckedOut(bool positions = true, bool normals = true) const;
    void licenseExpired(HardwareBuffer* buffer) override;

    HardwareVertexBufferSharedPtr srcPositionBuffer;
    HardwareVertexBufferSharedPtr srcNormalBuffer;
    HardwareVertexBufferSharedPtr destPositionBuffer;
    HardwareVertexBufferSharedPtr destNormalBuffer;
    bool posNormalShareBuffer = false;
    uint16_t posBindIndex = 0;
    uint16_t normBindIndex = 0;
    bool bindPositions = false;
    bool bindNormals = false;
};

} // namespace Vela
