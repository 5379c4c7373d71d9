// System and image cursors, the current cursor and the show count.
#include "Input.h"

#include "plat/desktop.h"
#include "plat/detail/HandleTable.h"
#include "plat/error.h"

#include <map>
#include <utility>
#include <vector>

namespace plat
{

namespace detail
{

namespace
{

struct Cursor
{
    int systemId = 0; // an IDC_ number, 0 for an image cursor
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    int hotX = 0;
    int hotY = 0;
    void* native = nullptr;   // made by the backend on first use
    uint64_t nativeOwner = 0; // the backend installation that made it
};

struct Cursors
{
    HandleTable<Cursor> table;
    std::mutex m; // guards shared and every Cursor::native
    std::map<int, HCURSOR> shared;
};

Cursors& cursors()
{
    static auto* c = new Cursors;
    return *c;
}

std::shared_ptr<Cursor> findCursor(HCURSOR cursor)
{
    return cursors().table.get(reinterpret_cast<uintptr_t>(cursor));
}

bool isSystemId(int id)
{
    return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32646) || (id >= 32648 && id <= 32650);
}

HCURSOR addCursor(std::shared_ptr<Cursor> c)
{
    const uintptr_t value = cursors().table.add(std::move(c));
    if (!value)
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
    return reinterpret_cast<HCURSOR>(value);
}

// Shows the current cursor through the backend, making its native form when needed.
void applyCursor()
{
    WindowBackend* b = backend();
    if (!b)
        return;
    HCURSOR handle;
    bool visible;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        handle = s.cursorHandle;
        visible = s.showCount >= 0 && handle;
    }
    void* native = nullptr;
    if (std::shared_ptr<Cursor> c = findCursor(handle))
    {
        std::lock_guard lock(cursors().m);
        const uint64_t installation = backendInstallation();
        if (!c->native || c->nativeOwner != installation) // made by a backend since replaced: that one is gone
        {
            c->native = b->createNativeCursor(c->systemId, c->width, c->height,
                                              c->argb.empty() ? nullptr : c->argb.data(), c->hotX, c->hotY);
            c->nativeOwner = installation;
        }
        native = c->native;
    }
    b->showNativeCursor(native, visible);
}

} // namespace

void dropNativeCursors(WindowBackend& backend)
{
    const uint64_t installation = backendInstallation();
    Cursors& c = cursors();
    std::vector<void*> natives;
    c.table.forEach(
        [&](uintptr_t, const std::shared_ptr<Cursor>& cursor)
        {
            std::lock_guard lock(c.m);
            if (cursor->native && cursor->nativeOwner == installation)
                natives.push_back(std::exchange(cursor->native, nullptr));
        });
    for (void* n : natives)
        backend.destroyNativeCursor(n);
}

} // namespace detail

using detail::inputState;
using detail::InputState;

HCURSOR loadCursor(HINSTANCE instance, const char* name)
{
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (instance || id > 0xFFFF || !detail::isSystemId(static_cast<int>(id)))
    {
        setLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    detail::Cursors& c = detail::cursors();
    std::lock_guard lock(c.m);
    auto it = c.shared.find(static_cast<int>(id));
    if (it != c.shared.end())
        return it->second;
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->systemId = static_cast<int>(id);
    const HCURSOR h = detail::addCursor(cursor);
    if (h)
        c.shared.emplace(static_cast<int>(id), h);
    return h;
}

HCURSOR createCursorFromImage(int width, int height, const uint32_t* argb, int hotX, int hotY)
{
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !argb || hotX < 0 || hotY < 0 || hotX >= width ||
        hotY >= height)
    {
        setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->width = width;
    cursor->height = height;
    cursor->argb.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
    cursor->hotX = hotX;
    cursor->hotY = hotY;
    return detail::addCursor(cursor);
}

BOOL destroyCursor(HCURSOR cursor)
{
    std::shared_ptr<detail::Cursor> c = detail::findCursor(cursor);
    if (!c)
    {
        setLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    if (c->systemId)
        return TRUE; // shared: stays
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        if (s.cursorHandle == cursor)
        {
            setLastError(ERROR_ACCESS_DENIED); // in use
            return FALSE;
        }
    }
    detail::cursors().table.remove(reinterpret_cast<uintptr_t>(cursor));
    void* native;
    uint64_t owner;
    {
        std::lock_guard lock(detail::cursors().m);
        native = std::exchange(c->native, nullptr);
        owner = c->nativeOwner;
    }
    WindowBackend* b = detail::backend();
    if (native && b && owner == detail::backendInstallation())
        b->destroyNativeCursor(native);
    return TRUE;
}

HCURSOR setCursor(HCURSOR cursor)
{
    if (cursor && !detail::findCursor(cursor))
    {
        setLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    const HCURSOR previous = detail::withInput([&](InputState& s) { return std::exchange(s.cursorHandle, cursor); });
    if (previous != cursor)
        detail::applyCursor();
    return previous;
}

HCURSOR getCursor()
{
    return detail::withInput([](InputState& s) { return s.cursorHandle; });
}

int showCursor(BOOL show)
{
    int count;
    bool changed;
    {
        InputState& s = inputState();
        std::lock_guard lock(s.m);
        const bool before = s.showCount >= 0;
        s.showCount += show ? 1 : -1;
        count = s.showCount;
        changed = before != (s.showCount >= 0);
    }
    if (changed)
        detail::applyCursor();
    return count;
}

} // namespace plat
