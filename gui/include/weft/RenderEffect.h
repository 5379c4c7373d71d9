// Effects that change how a geometry buffer or a rendering window is drawn, made by name through the render
// effect manager.
#pragma once

#include "weft/Base.h"
#include "weft/Singleton.h"
#include "weft/String.h"

namespace Weft
{

class GeometryBuffer;
class RenderingWindow;

class RenderEffect : public GuiAllocatedObject
{
public:
    virtual ~RenderEffect() = default;
    virtual int getPassCount() const { return 1; }
    virtual void performPreRenderFunctions(int pass) { (void)pass; }
    virtual void performPostRenderFunctions() {}
    // Builds the quad of a rendering window itself; false leaves it to the window.
    virtual bool realiseGeometry(RenderingWindow& window, GeometryBuffer& geometry)
    {
        (void)window;
        (void)geometry;
        return false;
    }
    // Advances by the elapsed seconds; false when the window's geometry must be rebuilt.
    virtual bool update(float elapsed, RenderingWindow& window)
    {
        (void)elapsed;
        (void)window;
        return true;
    }
    const String& getName() const { return d_name; }
    void setName(const String& name) { d_name = name; }

private:
    String d_name;
};

// Makes effects by registered name.
class RenderEffectFactory : public GuiAllocatedObject
{
public:
    virtual ~RenderEffectFactory() = default;
    virtual RenderEffect* create() = 0;
    virtual void destroy(RenderEffect* effect) = 0;
};

template <class T>
class TplRenderEffectFactory : public RenderEffectFactory
{
public:
    RenderEffect* create() override { return new T(); }
    void destroy(RenderEffect* effect) override { delete effect; }
};

// The registry of render effect factories by name and of the effects they made, each destroyed by its own
// factory.
class RenderEffectManager : public Singleton<RenderEffectManager>, public GuiAllocatedObject
{
public:
    RenderEffectManager();
    // Destroys every effect still listed, then every factory.
    ~RenderEffectManager();

    // AlreadyExistsException for a taken name.
    template <class T>
    void addEffect(const String& name)
    {
        addEffectFactory(name, new TplRenderEffectFactory<T>());
    }
    // Takes ownership (the factory is deleted when refused).
    void addEffectFactory(const String& name, RenderEffectFactory* factory);
    // The factory's effects go first, taken off every window that still uses them.
    void removeEffect(const String& name);
    bool isEffectAvailable(const String& name) const;
    // UnknownObjectException for an unknown name.
    RenderEffect& create(const String& name);
    // InvalidRequestException for an effect this manager did not make (or destroyed already).
    void destroy(RenderEffect& effect);

private:
    GuiMap<String, RenderEffectFactory*, String::FastLessCompare> d_factories;
    GuiMap<RenderEffect*, RenderEffectFactory*> d_instances;
};

} // namespace Weft
