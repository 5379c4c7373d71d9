// Window factories make and destroy the windows of one type; the factory manager keeps them by type name,
// together with type aliases and look mappings (a mapped type is made by its base type's factory and then given
// a look, a window renderer and a render effect).
#pragma once

#include "weft/MapIterator.h"
#include "weft/Singleton.h"
#include "weft/String.h"

namespace Weft
{

class Window;

class WindowFactory : public GuiAllocatedObject
{
public:
    explicit WindowFactory(const String& type) : d_type(type) {}
    virtual ~WindowFactory() = default;
    virtual Window* createWindow(const String& name) = 0;
    // Null is ignored.
    virtual void destroyWindow(Window* window) = 0;
    const String& getTypeName() const { return d_type; }

protected:
    String d_type;
};

// T names its type in a static WidgetTypeName() and is constructed from (type, name).
template <class T>
class TplWindowFactory : public WindowFactory
{
public:
    TplWindowFactory() : WindowFactory(T::WidgetTypeName()) {}
    Window* createWindow(const String& name) override { return new T(d_type, name); }
    void destroyWindow(Window* window) override { delete static_cast<T*>(window); }
};

class WindowFactoryManager : public Singleton<WindowFactoryManager>, public GuiAllocatedObject
{
public:
    struct WeaveWindowMapping
    {
        String d_windowType;
        String d_lookName;
        String d_baseType;
        String d_rendererType;
        String d_effectName;
    };

    // Type names an alias stands for; the last one appended is active.
    class AliasTargetStack
    {
    public:
        const String& getActiveTarget() const { return d_targetStack.back(); }
        size_t getStackedTargetCount() const { return d_targetStack.size(); }
        void push(const String& type) { d_targetStack.push_back(type); }
        // Removes the first occurrence; false when absent.
        bool remove(const String& type);
        bool empty() const { return d_targetStack.empty(); }

    private:
        GuiVector<String> d_targetStack;
    };

    using FactoryRegistry = GuiMap<String, WindowFactory*, String::FastLessCompare>;
    using AliasRegistry = GuiMap<String, AliasTargetStack, String::FastLessCompare>;
    using WeaveMappingRegistry = GuiMap<String, WeaveWindowMapping, String::FastLessCompare>;
    using WindowFactoryIterator = ConstMapIterator<FactoryRegistry>;
    using WindowTypeAliasIterator = ConstMapIterator<AliasRegistry>;
    using WeaveMappingIterator = ConstMapIterator<WeaveMappingRegistry>;

    // Adds the factories registered before the manager existed.
    WindowFactoryManager();
    ~WindowFactoryManager();

    // Makes one factory of the class and registers it (or keeps it for the manager to come).
    template <class F>
    static void addFactory();
    template <class T>
    static void addWindowType()
    {
        addFactory<TplWindowFactory<T>>();
    }

    void addFactory(WindowFactory* factory);
    void removeFactory(const String& name);
    void removeFactory(WindowFactory* factory);
    void removeAllWindowFactories();
    // Through aliases and mappings (a mapping's base type resolved again); UnknownObjectException when neither a
    // factory, an alias nor a mapping is registered for the type.
    WindowFactory* getFactory(const String& type) const;
    bool isFactoryPresent(const String& name) const;
    // An alias that would close a cycle of aliases is refused with InvalidRequestException.
    void addWindowTypeAlias(const String& aliasName, const String& targetType);
    void removeWindowTypeAlias(const String& aliasName, const String& targetType);
    // Follows aliases to their active targets.
    const String& getDereferencedAliasType(const String& type) const;
    // A mapping whose base type leads back to the new type through aliases and mappings is refused with
    // InvalidRequestException.
    void addWeaveWindowMapping(const String& newType, const String& targetType, const String& lookName,
                               const String& renderer, const String& effectName = String());
    void removeWeaveWindowMapping(const String& type);
    bool isWeaveMappedType(const String& type) const;
    const String& getMappedLookForType(const String& type) const;
    const String& getMappedRendererForType(const String& type) const;
    const WeaveWindowMapping& getWeaveMappingForType(const String& type) const;
    WindowFactoryIterator getIterator() const { return WindowFactoryIterator(d_factoryRegistry); }
    WindowTypeAliasIterator getWindowTypeAliasIterator() const { return WindowTypeAliasIterator(d_aliasRegistry); }
    WeaveMappingIterator getWeaveMappingIterator() const { return WeaveMappingIterator(d_weaveMappings); }
    const FactoryRegistry& getFactories() const { return d_factoryRegistry; }
    const AliasRegistry& getAliases() const { return d_aliasRegistry; }
    const WeaveMappingRegistry& getWeaveMappings() const { return d_weaveMappings; }

private:
    static GuiVector<WindowFactory*>& ownedFactories();
    static void registerOwnedFactory(WindowFactory* factory);

    FactoryRegistry d_factoryRegistry;
    AliasRegistry d_aliasRegistry;
    WeaveMappingRegistry d_weaveMappings;
};

template <class F>
void WindowFactoryManager::addFactory()
{
    registerOwnedFactory(new F());
}

} // namespace Weft
