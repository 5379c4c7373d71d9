// Window renderers draw a window through its look; they are made by type name through the window renderer
// manager and attached to one window at a time.
#pragma once

#include "weft/Singleton.h"
#include "weft/String.h"
#include "weft/Vector.h"

namespace Weft
{

class Property;
class Window;
struct RenderingContext;

class WindowRenderer : public GuiAllocatedObject
{
public:
    // name: the registered type; className: the widget class it may be attached to.
    WindowRenderer(const String& name, const String& className = String("Window"));
    virtual ~WindowRenderer() = default;

    virtual void render() = 0;
    const String& getName() const { return d_name; }
    const String& getClass() const { return d_class; }
    Window* getWindow() const { return d_window; }
    void setWindow(Window* window) { d_window = window; }
    // The window's outer rectangle unless the look says otherwise.
    virtual Rect getUnclippedInnerRect() const;
    virtual void performChildWindowLayout() {}
    virtual void getRenderingContext(RenderingContext& ctx) const;
    virtual void update(float elapsed) { (void)elapsed; }
    // Enters the renderer's property class on the window.
    virtual void onAttach();
    virtual void onDetach();
    virtual void onLookNFeelAssigned() {}
    virtual void onLookNFeelUnassigned() {}

protected:
    void registerProperty(Property* property);

    String d_name;
    String d_class;
    Window* d_window = nullptr;
    GuiVector<Property*> d_properties;
};

class WindowRendererFactory : public GuiAllocatedObject
{
public:
    explicit WindowRendererFactory(const String& name) : d_factoryName(name) {}
    virtual ~WindowRendererFactory() = default;
    virtual WindowRenderer* create() = 0;
    virtual void destroy(WindowRenderer* renderer) = 0;
    const String& getName() const { return d_factoryName; }

protected:
    String d_factoryName;
};

template <class T>
class TplWindowRendererFactory : public WindowRendererFactory
{
public:
    TplWindowRendererFactory() : WindowRendererFactory(T::TypeName()) {}
    WindowRenderer* create() override { return new T(T::TypeName()); }
    void destroy(WindowRenderer* renderer) override { delete renderer; }
};

class WindowRendererManager : public Singleton<WindowRendererManager>, public GuiAllocatedObject
{
public:
    WindowRendererManager();
    ~WindowRendererManager();

    bool isFactoryPresent(const String& name) const;
    // Not owned; AlreadyExistsException for a taken name.
    void addFactory(WindowRendererFactory* factory);
    void removeFactory(const String& name);
    // UnknownObjectException for an unknown type.
    WindowRenderer* createWindowRenderer(const String& name);
    void destroyWindowRenderer(WindowRenderer* renderer);

private:
    GuiMap<String, WindowRendererFactory*, String::FastLessCompare> d_wrReg;
};

// Registers one factory of a renderer module with the manager.
class WRFactoryRegisterer : public GuiAllocatedObject
{
public:
    explicit WRFactoryRegisterer(const String& type) : d_type(type) {}
    virtual ~WRFactoryRegisterer() = default;
    // Skips (with a log line) a type already registered.
    void registerFactory() const;
    void unregisterFactory() const;
    const String& getType() const { return d_type; }

protected:
    virtual WindowRendererFactory* factory() const = 0;

    String d_type;
};

template <class T>
class TplWRFactoryRegisterer : public WRFactoryRegisterer
{
public:
    TplWRFactoryRegisterer() : WRFactoryRegisterer(T::TypeName()) {}

protected:
    WindowRendererFactory* factory() const override
    {
        static TplWindowRendererFactory<T> f;
        return &f;
    }
};

// A set of window renderer types that register together.
class WindowRendererModule : public GuiAllocatedObject
{
public:
    virtual ~WindowRendererModule();
    // UnknownObjectException when the module has no registerer of that type.
    void registerFactory(const String& type);
    void unregisterFactory(const String& type);
    void registerAllFactories();
    void unregisterAllFactories();
    // Takes ownership.
    void addRegisterer(WRFactoryRegisterer* registerer) { d_registry.push_back(registerer); }

protected:
    GuiVector<WRFactoryRegisterer*> d_registry;
};

// The window renderer module linked into the system; one shared instance.
class WeaveWRModule : public WindowRendererModule
{
public:
    static WeaveWRModule& getSingleton();
};

} // namespace Weft
