// A persistently mapped GL buffer written front to back for data that lives for one draw (uniform blocks, the
// vertices and indices of the user-pointer draws). Fences guard each quarter from being written again while the
// GPU may still read it.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace plat::d3d9
{

class StreamRing
{
public:
    explicit StreamRing(size_t size);
    ~StreamRing();
    StreamRing(const StreamRing&) = delete;
    StreamRing& operator=(const StreamRing&) = delete;

    // Space for size bytes at an offset aligned to align; null when size exceeds a quarter of the ring.
    void* allocate(size_t size, size_t align, size_t* offset);
    size_t write(const void* data, size_t size, size_t align);
    GLuint buffer() const { return buffer_; }
    size_t maxAllocation() const { return segment_; }
    // Forgets the GL objects without GL calls (their context is gone).
    void abandon();

private:
    void enterSegment(size_t segment);

    GLuint buffer_ = 0;
    uint8_t* map_ = nullptr;
    size_t size_;
    size_t segment_;
    size_t head_ = 0;
    size_t current_ = 0;
    GLsync fences_[4] = {};
};

} // namespace plat::d3d9
