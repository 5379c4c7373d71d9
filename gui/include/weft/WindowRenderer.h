// Window renderers draw a window from its look and answer the geometry questions only the look can answer. They
// are made by type name through the window renderer manager's factories, which renderer modules register, and
// attached to one window for their whole life.
#pragma once

#include "weft/PropertyReceiver.h"
#include "weft/Singleton.h"
#include "weft/String.h"
#include "weft/Vector.h"

namespace Weft
{

class Property;
class WidgetLookFeel;
class Window;
struct RenderingContext;

class WindowRenderer : public PropertyInterface
{
public:
    // name: the registered type; className: the window class it may be attached to ("Window": any).
    WindowRenderer(const String& name, const String& className = String("Window"));
    ~WindowRenderer() override = default;

    virtual void render() = 0;
    // The look's "inner_rect" area against the window's outer rectangle, else that rectangle.
    virtual Rect getUnclippedInnerRect() const;
    virtual void performChildWindowLayout() {}
    // The window's own answer.
    virtual void getRenderingContext(RenderingContext& ctx) const;
    virtual void update(float elapsed) { (void)elapsed; }
    // The window enters the renderer's property class; the first window of a class there gets the renderer's
    // properties.
    virtual void onAttach();
    virtual void onDetach();
    virtual void onLookNFeelAssigned() {}
    virtual void onLookNFeelUnassigned() {}

    const String& getName() const { return d_name; }
    const String& getClass() const { return d_class; }
    Window* getWindow() const { return d_window; }
    void setWindow(Window* window) { d_window = window; }
    // The look named by the window's look name (the look manager's exception when there is none).
    const WidgetLookFeel& getLookNFeel() const;

protected:
    Window* d_window = nullptr;
    String d_name;
    String d_class;
};

class WindowRendererFactory : public GuiAllocatedObject
{
public:
    explicit WindowRendererFactory(const String& name) : d_factoryName(name) {}
    virtual ~WindowRendererFactory() = default;
    virtual WindowRenderer* create() = 0;
    // Null is ignored.
    virtual void destroy(WindowRenderer* renderer) = 0;
    const String& getName() const { return d_factoryName; }

protected:
    String d_factoryName;
};

// T names its type in a static TypeName() and is constructed from it.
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
    // Adds the factories that templated registrations made before the manager existed.
    WindowRendererManager();
    ~WindowRendererManager();

    // Makes a factory of the renderer class, registers it when the manager exists and keeps it on the owned
    // list (a failed registration deletes it and passes the exception on).
    template <class T>
    static void addFactory();

    bool isFactoryPresent(const String& name) const;
    // Not owned; null is ignored; AlreadyExistsException for a taken name.
    void addFactory(WindowRendererFactory* factory);
    // An owned factory is deleted; an unknown name is ignored.
    void removeFactory(const String& name);
    // UnknownObjectException for an unknown type.
    WindowRendererFactory* getFactory(const String& name) const;
    WindowRenderer* createWindowRenderer(const String& name);
    // Through the factory of the renderer's type; a renderer whose factory is gone is deleted directly.
    void destroyWindowRenderer(WindowRenderer* renderer);

private:
    static GuiVector<WindowRendererFactory*>& ownedFactories();
    static void registerOwnedFactory(WindowRendererFactory* factory);

    GuiMap<String, WindowRendererFactory*, String::FastLessCompare> d_wrReg;
};

template <class T>
void WindowRendererManager::addFactory()
{
    registerOwnedFactory(new TplWindowRendererFactory<T>());
}

// Registers the factory of one renderer type with the manager, once.
class WRFactoryRegisterer : public GuiAllocatedObject
{
public:
    explicit WRFactoryRegisterer(const String& type) : d_type(type) {}
    virtual ~WRFactoryRegisterer() = default;
    // A type already registered is skipped with a log line.
    void registerFactory() const;
    void unregisterFactory() const;
    const String& getType() const { return d_type; }

protected:
    virtual void createAndAddFactory() const = 0;

    String d_type;
};

template <class T>
class TplWRFactoryRegisterer : public WRFactoryRegisterer
{
public:
    TplWRFactoryRegisterer() : WRFactoryRegisterer(T::TypeName()) {}

protected:
    void createAndAddFactory() const override { WindowRendererManager::addFactory<T>(); }
};

// A set of window renderer types that register by name or all together. The derived module fills the list and
// deletes its registerers.
class WindowRendererModule : public GuiAllocatedObject
{
public:
    virtual ~WindowRendererModule() = default;
    // UnknownObjectException when the module has no registerer of that type.
    void registerFactory(const String& type);
    // The number of registerers.
    unsigned int registerAllFactories();
    void unregisterFactory(const String& type);
    unsigned int unregisterAllFactories();

protected:
    GuiVector<WRFactoryRegisterer*> d_registry;
};

// The renderer module built into the system; one instance, made on first use. Its registerers cover the renderer
// classes that exist.
class WeaveWRModule : public WindowRendererModule
{
public:
    static WeaveWRModule& instance();
    ~WeaveWRModule() override;

private:
    WeaveWRModule();
};

} // namespace Weft
