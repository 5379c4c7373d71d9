// One draw call's geometry: vertices, primitive type and, optionally, indices.
#pragma once

#include "vela/VertexIndexData.h"

namespace Vela
{

class Renderable;

class RenderOperation
{
public:
    enum OperationType
    {
        OT_POINT_LIST = 1,
        OT_LINE_LIST = 2,
        OT_LINE_STRIP = 3,
        OT_TRIANGLE_LIST = 4,
        OT_TRIANGLE_STRIP = 5,
        OT_TRIANGLE_FAN = 6
    };

    VertexData* vertexData = nullptr;
    OperationType operationType = OT_TRIANGLE_LIST;
    bool useIndexes = true;
    IndexData* indexData = nullptr;
    const Renderable* srcRenderable = nullptr;
    // Draw from the locked buffers' memory instead of binding them.
    bool drawFromBufferMemory = false;
};

} // namespace Vela
