// Plugs: the wired properties of compute nodes. An input plug has at most one source, an output plug of
// another node; an output plug feeds any number of inputs and depends on inputs of its own node. Setting a
// value makes everything downstream dirty; evaluating a plug pulls fresh values through its sources,
// converting between property types on the way.
#pragma once

#include "vela/AllocatedObject.h"
#include "vela/String.h"

#include <cstdint>
#include <vector>

namespace Vela
{

class ComputeNode;
class Plug;
class Property;
class Vector2;
class Vector3;
class VelaObject;

// Decides which plugs may be connected and moves values across a connection. One default instance serves
// every plug; data-binding nodes install their owner's converter instead.
class PlugDataConverter
{
public:
    PlugDataConverter() = default;
    // Equal types; any source of type 2 to 9; any destination of type 13 to 19; a real from a vector.
    virtual bool canConvert(Plug* source, Plug* destination);
    // Equal types copy, a real fed from a vector takes its first component, two vector types copy the bytes
    // they share (the rest zeroed), everything else goes through the text forms.
    virtual void convert(Plug* source, Plug* destination);
    virtual ~PlugDataConverter() = default;

    static PlugDataConverter& getDefault();
};

class Plug : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    enum State : int32_t
    {
        CLEAN = 0,
        DIRTY = 1,
        EVALUATING = 2
    };

    // Resolves the dotted property path on the node; throws ItemIdentityException when it does not resolve.
    Plug(const String& path, ComputeNode* node);
    Plug(const Plug&) = delete;
    Plug& operator=(const Plug&) = delete;
    // Disconnects first, so no other plug keeps a pointer to this one.
    virtual ~Plug();

    PlugDataConverter* getConverter() const { return converter; }
    void setConverter(PlugDataConverter* newConverter) { converter = newConverter; }
    ComputeNode* getNode() const { return node; }
    Property* getProperty() const { return property; }
    // The property's flag bit 0.
    bool isOutput() const;
    Plug* getSource() const { return source; }
    // Outputs only: the input plugs of the same node this output is computed from.
    const std::vector<Plug*>& getDependencies() const { return dependencies; }
    void addDependency(Plug* input) { dependencies.push_back(input); }
    // Removes every occurrence.
    void removeDependency(Plug* input);
    // Outputs only: the connected inputs; null before the first connection.
    const std::vector<Plug*>* getDestinations() const { return destinations; }
    int32_t getState() const { return state; }
    void* getValueAddress() const;

    // Brings a dirty plug up to date; true when a cycle was met on the way (the plugs on it stay dirty).
    bool evaluate();
    // true: marks this plug and everything downstream dirty (stops at plugs already dirty); false: clean.
    void propagate(bool dirty);
    // On an input: takes source when the converter accepts the pair (an old source is dropped first), then
    // marks this plug dirty whatever happened.
    void connect(Plug* newSource);
    // As connect, without the marking; whether the connection was made.
    bool tryConnect(Plug* newSource);
    // An output drops all its destinations (they are not marked); an input leaves its source.
    void disconnect();
    // Whether a change here reaches other through connections and dependencies.
    bool reachesDownstream(const Plug* other) const;
    // On an output only: the list of connected inputs.
    void addDestination(Plug* input);
    // The first occurrence.
    void removeDestination(Plug* input);

    // Each setter writes the value, then marks the plug dirty whatever happened to the value.
    void setValueFromString(const String& text);
    // Only into a property of type 13.
    void setValue(const Vector2& value);
    // Only into a property of type 14.
    void setValue(const Vector3& value);
    // Only into a plain object reference (type 11).
    void setValue(VelaObject* object);
    // Real, int (truncated), short, byte (truncated, then narrowed) and bool (non-zero) properties.
    void setValue(float value);
    // Int, real, short and byte (low bits) and bool (non-zero) properties.
    void setValue(int value);

    String getValueAsString() const;
    // The text form read as a real number.
    float getValueAsReal() const;
    // The text form read as a decimal integer; 0 when none can be read.
    int getValueAsInt() const;

private:
    PlugDataConverter* converter;
    ComputeNode* node;
    Property* property = nullptr;
    void* valueAddress = nullptr;
    std::vector<Plug*> dependencies;
    Plug* source = nullptr;
    std::vector<Plug*>* destinations = nullptr;
    int32_t state = DIRTY;
};

} // namespace Vela
