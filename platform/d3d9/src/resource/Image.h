// The pixels of a texture (every level of every face) or of a stand-alone surface. Images that can be locked or
// written by the CPU keep a CPU copy; its changed regions are uploaded to GL on the device's thread at first
// use. Render targets and depth-stencil surfaces live in GL only (a lockable one is staged while locked). When
// GL holds newer pixels than the CPU copy (a copy into the image on the device), the copy is read back before it
// is used.
#pragma once

#include "core/Formats.h"
#include "resource/Resource.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace plat::d3d9
{

class Image : public ResourceCore
{
public:
    enum class Kind : uint8_t
    {
        Texture2D,
        Cube,
        Volume,
        Surface
    };

    struct Desc
    {
        Kind kind = Kind::Surface;
        const FormatInfo* format = nullptr;
        UINT width = 1, height = 1, depth = 1;
        UINT levels = 1; // 0: the full chain
        DWORD usage = 0;
        D3DPOOL pool = D3DPOOL_DEFAULT;
        D3DMULTISAMPLE_TYPE multisample = D3DMULTISAMPLE_NONE;
        DWORD quality = 0;
        int samples = 1;
        bool lockable = false; // render targets and depth surfaces that can be locked
    };

    Image(Device* device, const Desc& desc, bool startReferenced = true);
    ~Image() override;

    // Checks a description against the device's limits and the format table.
    static HRESULT validate(const Desc& desc);
    // Allocates the CPU copy; E_OUTOFMEMORY when it cannot.
    HRESULT allocate();

    Kind kind() const { return desc_.kind; }
    const FormatInfo& format() const { return *desc_.format; }
    UINT width(UINT level = 0) const;
    UINT height(UINT level = 0) const;
    UINT depth(UINT level = 0) const;
    UINT levelCount() const { return levels_; } // what Direct3D reports
    UINT faceCount() const { return desc_.kind == Kind::Cube ? 6 : 1; }
    D3DMULTISAMPLE_TYPE multisample() const { return desc_.multisample; }
    DWORD multisampleQuality() const { return desc_.quality; }
    int samples() const { return desc_.samples; }
    bool cpuBacked() const { return cpuBacked_; }
    bool renderTarget() const { return (desc_.usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0; }
    bool autoGenMips() const { return (desc_.usage & D3DUSAGE_AUTOGENMIPMAP) != 0; }
    bool validSub(UINT face, UINT level) const { return face < faceCount() && level < levels_; }
    D3DBOX wholeBox(UINT level) const;

    HRESULT lock(UINT face, UINT level, const D3DBOX* box, DWORD flags, D3DLOCKED_BOX* out);
    HRESULT unlock(UINT face, UINT level);
    bool isLocked(UINT face, UINT level);
    bool anyLocked();
    // Marks a region as changed (AddDirtyRect / AddDirtyBox); null is the whole level 0.
    void addDirty(UINT face, const D3DBOX* box);

    // Pixels of a region in the storage format, packed with the given pitches. CPU-backed images answer on any
    // thread; the others only on the device's thread.
    HRESULT read(UINT face, UINT level, const D3DBOX& box, void* dst, size_t rowPitch, size_t slicePitch);
    HRESULT write(UINT face, UINT level, const D3DBOX& box, const void* src, size_t rowPitch, size_t slicePitch);

    // Device thread: the GL object, created and brought up to date.
    GLuint glObject();
    GLuint glObjectIfAny() const { return gl_; }
    bool glIsRenderbuffer() const { return renderbuffer_; }
    GLenum glTarget() const;
    // Device thread: pixels were drawn or copied into the sub-image on the GPU.
    void changedOnGpu(UINT face, UINT level);
    // Device thread: regenerates the levels below level 0 (GenerateMipSubLevels).
    void generateMips();
    // Frees the GL object of a managed image (its CPU copy is uploaded again at next use).
    void evict();

    D3DTEXTUREFILTERTYPE autoGenFilter() const { return autoGenFilter_; }
    void setAutoGenFilter(D3DTEXTUREFILTERTYPE f) { autoGenFilter_ = f; }
    DWORD lod() const { return lod_; }
    DWORD setLod(DWORD lod);
    // Bumped whenever the GL object is replaced, so that framebuffers know to be rebuilt.
    uint32_t glGeneration() const { return glGeneration_; }

private:
    struct Sub
    {
        UINT width = 0, height = 0, depth = 0;
        size_t offset = 0;
        size_t rowPitch = 0, slicePitch = 0;
        bool locked = false;
        DWORD lockFlags = 0;
        D3DBOX lockBox;
        std::vector<uint8_t> staging; // lock of an image without CPU copy
        bool dirty = false;           // CPU copy newer than GL
        D3DBOX dirtyBox;
        bool cpuStale = false; // GL newer than the CPU copy
    };

    Sub& sub(UINT face, UINT level) { return subs_[face * levels_ + level]; }
    HRESULT checkBox(const Sub& s, const D3DBOX& box) const;
    // Copies box between the CPU copy of s and an outside buffer of the given pitches (into the copy or out of it).
    void copyCpuBox(const Sub& s, const D3DBOX& box, uint8_t* outside, size_t rowPitch, size_t slicePitch,
                    bool intoCopy);
    void markDirtyLocked(Sub& s, const D3DBOX& box);
    void createGl();
    void uploadLocked(UINT face, UINT level, Sub& s);
    void uploadRegion(UINT face, UINT level, const D3DBOX& box, const uint8_t* data, size_t rowPitch,
                      size_t slicePitch);
    HRESULT readGl(UINT face, UINT level, const D3DBOX& box, void* dst, size_t rowPitch, size_t slicePitch);
    HRESULT refreshCpuLocked(UINT face, UINT level, Sub& s);
    bool onDeviceThread() const;

    Desc desc_;
    UINT levels_;   // what Direct3D sees
    UINT glLevels_; // what GL stores (the hidden chain of automatic mipmaps included)
    bool cpuBacked_;
    std::vector<uint8_t> cpu_;
    std::vector<Sub> subs_;
    std::mutex mutex_;
    std::atomic<bool> anyDirty_{false};
    bool mipsDirty_ = false;
    GLuint gl_ = 0;
    bool renderbuffer_ = false;
    GLenum glInternal_ = 0;
    uint32_t glGeneration_ = 0;
    D3DTEXTUREFILTERTYPE autoGenFilter_ = D3DTEXF_LINEAR;
    DWORD lod_ = 0;
};

} // namespace plat::d3d9
