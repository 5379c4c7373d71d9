#include "WindowInternal.h"

#include "plat/detail/HandleTable.h"
#include "plat/error.h"

namespace plat
{

namespace
{

struct GlContext
{
    WindowBackend* backend = nullptr; // the backend that made it
    void* native = nullptr;
};

detail::HandleTable<GlContext>& contexts()
{
    static auto* table = new detail::HandleTable<GlContext>;
    return *table;
}

std::shared_ptr<GlContext> findContext(HGLRC context)
{
    std::shared_ptr<GlContext> c = contexts().get(reinterpret_cast<uintptr_t>(context));
    if (!c)
        setLastError(ERROR_INVALID_HANDLE);
    return c;
}

// The native window of hwnd and the backend that made it; false with the error set otherwise.
bool nativeOf(HWND hwnd, uintptr_t& native, WindowBackend*& backend)
{
    std::shared_ptr<detail::Window> w = detail::findWindow(hwnd);
    if (!w)
        return false;
    {
        std::lock_guard lock(w->m);
        native = w->native;
    }
    backend = detail::backend();
    if (!native || !backend)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    return true;
}

} // namespace

HGLRC createGlContext(HWND hwnd, const GlContextAttributes& attributes)
{
    uintptr_t native;
    WindowBackend* backend;
    if (!nativeOf(hwnd, native, backend))
        return nullptr;
    void* share = nullptr;
    if (attributes.shareWith)
    {
        std::shared_ptr<GlContext> s = findContext(attributes.shareWith);
        if (!s)
            return nullptr;
        share = s->native;
    }
    void* made = backend->createGlContext(native, attributes, share);
    if (!made)
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto c = std::make_shared<GlContext>();
    c->backend = backend;
    c->native = made;
    const uintptr_t value = contexts().add(c);
    if (!value)
    {
        backend->deleteGlContext(made);
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HGLRC>(value);
}

BOOL makeGlCurrent(HWND hwnd, HGLRC context)
{
    if (!context)
    {
        WindowBackend* backend = detail::backend();
        return backend && backend->makeGlCurrent(0, nullptr) ? TRUE : FALSE;
    }
    std::shared_ptr<GlContext> c = findContext(context);
    if (!c)
        return FALSE;
    uintptr_t native;
    WindowBackend* backend;
    if (!nativeOf(hwnd, native, backend))
        return FALSE;
    return backend->makeGlCurrent(native, c->native) ? TRUE : FALSE;
}

BOOL swapGlBuffers(HWND hwnd)
{
    uintptr_t native;
    WindowBackend* backend;
    if (!nativeOf(hwnd, native, backend))
        return FALSE;
    return backend->swapGlBuffers(native) ? TRUE : FALSE;
}

BOOL getGlDrawableSize(HWND hwnd, SIZE* size)
{
    uintptr_t native;
    WindowBackend* backend;
    if (!size)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!nativeOf(hwnd, native, backend))
        return FALSE;
    int w = 0, h = 0;
    if (!backend->glDrawableSize(native, w, h))
        return FALSE;
    size->cx = w;
    size->cy = h;
    return TRUE;
}

BOOL setGlSwapInterval(int interval)
{
    WindowBackend* backend = detail::backend();
    if (!backend || !backend->setGlSwapInterval(interval))
    {
        setLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    return TRUE;
}

void* getGlProcAddress(const char* name)
{
    WindowBackend* backend = detail::backend();
    return backend && name ? backend->glProcAddress(name) : nullptr;
}

BOOL deleteGlContext(HGLRC context)
{
    std::shared_ptr<GlContext> c = contexts().remove(reinterpret_cast<uintptr_t>(context));
    if (!c)
    {
        setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    c->backend->deleteGlContext(c->native);
    return TRUE;
}

} // namespace plat
