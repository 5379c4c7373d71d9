// The two records every drawable piece of geometry carries: which vertices (declaration, buffer binding and
// range) and which indices (buffer and range).
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/HardwareBuffer.h"

#include <cstddef>

namespace Vela
{

class VertexDeclaration;
class VertexBufferBinding;

class VertexData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    VertexDeclaration* vertexDeclaration = nullptr;
    VertexBufferBinding* vertexBufferBinding = nullptr;
    size_t vertexStart = 0;
    size_t vertexCount = 0;
};

class IndexData : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GEOMETRY>>
{
public:
    HardwareIndexBufferSharedPtr indexBuffer;
    size_t indexStart = 0;
    size_t indexCount = 0;
};

} // namespace Vela
