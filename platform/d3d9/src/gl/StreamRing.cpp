#include "gl/StreamRing.h"

#include <cstring>

namespace plat::d3d9
{

StreamRing::StreamRing(size_t size) : size_(size), segment_(size / 4)
{
    glCreateBuffers(1, &buffer_);
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glNamedBufferStorage(buffer_, static_cast<GLsizeiptr>(size_), nullptr, flags);
    map_ = static_cast<uint8_t*>(glMapNamedBufferRange(buffer_, 0, static_cast<GLsizeiptr>(size_), flags));
}

StreamRing::~StreamRing()
{
    for (GLsync& f : fences_)
        if (f)
            glDeleteSync(f);
    if (map_)
        glUnmapNamedBuffer(buffer_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

void StreamRing::abandon()
{
    for (GLsync& f : fences_)
        f = nullptr;
    map_ = nullptr;
    buffer_ = 0;
}

void StreamRing::enterSegment(size_t segment)
{
    // The segment being left is fenced; the one entered must be free of earlier reads.
    if (fences_[current_])
        glDeleteSync(fences_[current_]);
    fences_[current_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (GLsync f = fences_[segment])
    {
        while (glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) == GL_TIMEOUT_EXPIRED)
        {
        }
        glDeleteSync(f);
        fences_[segment] = nullptr;
    }
    current_ = segment;
}

void* StreamRing::allocate(size_t size, size_t align, size_t* offset)
{
    if (!map_ || size > segment_)
        return nullptr;
    size_t at = (head_ + align - 1) / align * align;
    if (at + size > size_)
        at = 0;
    size_t first = at / segment_;
    size_t last = (at + size - 1) / segment_;
    if (first != current_)
        enterSegment(first);
    if (last != current_)
        enterSegment(last);
    head_ = at + size;
    *offset = at;
    return map_ + at;
}

size_t StreamRing::write(const void* data, size_t size, size_t align)
{
    size_t offset = 0;
    void* p = allocate(size, align, &offset);
    if (p)
        std::memcpy(p, data, size);
    return offset;
}

} // namespace plat::d3d9
