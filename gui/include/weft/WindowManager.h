// The single registry of all windows by name. Every window is created through it (by type, through the window
// factories), found through it and destroyed through it; destruction parks a window in a dead pool emptied
// after each rendered frame, so a window can be destroyed from inside its own event handlers.
#pragma once

#include "weft/EventSet.h"
#include "weft/Singleton.h"

#include <iosfwd>

namespace Weft
{

class Window;

class WindowManager : public Singleton<WindowManager>, public EventSet, public GuiAllocatedObject
{
public:
    using WindowRegistry = GuiMap<String, Window*, String::FastLessCompare>;
    // Called for every property of a layout before it is applied; the property is applied only on true.
    using PropertyCallback = bool(Window* window, String& propname, String& propvalue, void* userdata);
    // How deep layouts may import one another.
    static constexpr size_t MaxLayoutImportDepth = 16;

    class WindowIterator
    {
    public:
        WindowIterator(WindowRegistry::const_iterator start, WindowRegistry::const_iterator end)
            : d_start(start), d_current(start), d_end(end)
        {
        }
        bool isAtEnd() const { return d_current == d_end; }
        WindowIterator& operator++()
        {
            ++d_current;
            return *this;
        }
        const String& getCurrentKey() const { return d_current->first; }
        Window* getCurrentValue() const { return d_current->second; }
        void toStart() { d_current = d_start; }

    private:
        WindowRegistry::const_iterator d_start, d_current, d_end;
    };

    static const String& GeneratedWindowNameBase();
    static const String& EventNamespace();
    static const String& EventWindowCreated();
    static const String& EventWindowDestroyed();

    WindowManager();
    ~WindowManager() override;

    Window* createWindow(const String& type, const String& name = String());
    void destroyWindow(Window* window);
    void destroyWindow(const String& name);
    // Null for an unknown name.
    Window* getWindow(const String& name) const;
    bool isWindowPresent(const String& name) const { return d_windowRegistry.find(name) != d_windowRegistry.end(); }
    void destroyAllWindows();
    bool isDeadPoolEmpty() const { return d_deathrow.empty(); }
    void cleanDeadPool();
    void renameWindow(const String& window, const String& newName);
    void renameWindow(Window* window, const String& newName);
    Window* loadWindowLayout(const String& filename, const String& namePrefix = String(),
                             const String& resourceGroup = String(), PropertyCallback* callback = nullptr,
                             void* userdata = nullptr);
    void writeWindowLayoutToStream(const Window& window, std::ostream& out, bool writeParent = false) const;
    // UnknownObjectException for an unknown name.
    void writeWindowLayoutToStream(const String& window, std::ostream& out, bool writeParent = false) const;
    void saveWindowLayout(const Window& window, const String& filename, bool writeParent = false) const;
    // UnknownObjectException for an unknown name, before any file is made.
    void saveWindowLayout(const String& window, const String& filename, bool writeParent = false) const;
    void lock() { ++d_lockCount; }
    void unlock()
    {
        if (d_lockCount != 0)
            --d_lockCount;
    }
    bool isLocked() const { return d_lockCount != 0; }
    WindowIterator getIterator() const { return WindowIterator(d_windowRegistry.begin(), d_windowRegistry.end()); }
    void dumpWindowNames(const String& zone) const;

    static void setDefaultResourceGroup(const String& group) { defaultResourceGroup() = group; }
    static const String& getDefaultResourceGroup() { return defaultResourceGroup(); }

private:
    static String& defaultResourceGroup();
    String generateUniqueWindowName();
    void initialiseRenderEffect(Window* window, const String& effect) const;
    Window& findForWriting(const String& window) const;

    WindowRegistry d_windowRegistry;
    GuiVector<Window*> d_deathrow;
    uint32_t d_uid_counter = 0;
    // The layouts being loaded, outermost first ("group|file").
    GuiVector<String> d_layoutsLoading;
    uint32_t d_lockCount = 0;
};

} // namespace Weft
