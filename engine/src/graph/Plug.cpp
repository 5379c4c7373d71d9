#include "vela/Plug.h"

#include "vela/ComputeNode.h"
#include "vela/Exception.h"
#include "vela/ObjectProperty.h"
#include "vela/Property.h"
#include "vela/PropertyPath.h"
#include "vela/StringConverter.h"
#include "vela/Vector2.h"
#include "vela/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <unordered_set>

namespace Vela
{

namespace
{
bool contains(const std::vector<Plug*>& list, const Plug* plug)
{
    return std::find(list.begin(), list.end(), plug) != list.end();
}

// Several property classes share a type code with different representations (strings of both widths,
// vectors and Euler angles, plain and shared object references): raw copies only between equal classes.
bool sameRepresentation(const Property* a, const Property* b)
{
    return typeid(*a) == typeid(*b);
}

// The walk behind reachesDownstream; visited keeps cycles from recursing for ever.
bool reaches(const Plug* from, const Plug* target, std::unordered_set<const Plug*>& visited)
{
    if (!visited.insert(from).second)
        return false;
    if (from->isOutput())
    {
        if (const std::vector<Plug*>* destinations = from->getDestinations())
            for (const Plug* destination : *destinations)
                if (destination == target || reaches(destination, target, visited))
                    return true;
        return false;
    }
    for (const Plug* output : from->getNode()->getPlugs())
        if (output != from && output->isOutput() && contains(output->getDependencies(), from) &&
            (output == target || reaches(output, target, visited)))
            return true;
    return false;
}

// Truncation as the x86 conversion does it: out of range and NaN give the lowest int.
int32_t truncate(float value)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return INT32_MIN;
    return int32_t(value);
}

template <class T>
void store(void* address, T value)
{
    std::memcpy(address, &value, sizeof(T));
}
} // namespace

bool PlugDataConverter::canConvert(Plug* source, Plug* destination)
{
    const int s = source->getProperty()->getType();
    const int d = destination->getProperty()->getType();
    if (s == d)
        return true;
    if (s >= PT_Bool && s <= PT_Name)
        return true;
    // A real takes the first component of a vector (convert has the case; the type test alone would refuse
    // it).
    if (d == PT_Real && s >= PT_Vector2 && s <= PT_Quaternion)
        return true;
    return d >= PT_Vector2 && d <= PT_Quaternion;
}

void PlugDataConverter::convert(Plug* source, Plug* destination)
{
    const Property* sp = source->getProperty();
    const Property* dp = destination->getProperty();
    const void* from = source->getValueAddress();
    void* to = destination->getValueAddress();
    const int s = sp->getType();
    const int d = dp->getType();
    if (s == d && sameRepresentation(sp, dp))
    {
        dp->copyValue(from, to);
        return;
    }
    if (d == PT_Real && s >= PT_Vector2)
    {
        // The first component.
        dp->copyValue(from, to);
        return;
    }
    if (s >= PT_Vector2 && d >= PT_Vector2 && s != d)
    {
        const size_t sourceSize = sp->getSize();
        const size_t destinationSize = dp->getSize();
        if (sourceSize < destinationSize)
            std::memset(to, 0, destinationSize);
        std::memcpy(to, from, std::min(sourceSize, destinationSize));
        return;
    }
    dp->fromString(sp->toString(from), to);
}

PlugDataConverter& PlugDataConverter::getDefault()
{
    static PlugDataConverter instance;
    return instance;
}

Plug::Plug(const String& path, ComputeNode* owner) : converter(&PlugDataConverter::getDefault()), node(owner)
{
    VelaObject* resolvedOwner = nullptr;
    void* value = nullptr;
    Property* resolved = nullptr;
    if (!owner || !PropertyPath(path).resolve(owner, resolvedOwner, value, resolved))
        throw ExceptionFactory::create<Exception::ERR_ITEM_NOT_FOUND>("can't find property, wrong property path. ",
                                                                      "Plug::Plug", "velaPlug", 86);
    property = resolved;
    valueAddress = value;
}

Plug::~Plug()
{
    disconnect();
    delete destinations;
}

bool Plug::isOutput() const
{
    return property->hasFlag(PF_OUTPUT);
}

void Plug::removeDependency(Plug* input)
{
    std::erase(dependencies, input);
}

void* Plug::getValueAddress() const
{
    return valueAddress ? valueAddress : reinterpret_cast<char*>(node) + property->getOffset();
}

bool Plug::evaluate()
{
    if (state == CLEAN)
        return false;
    if (state == EVALUATING)
        return true;
    state = EVALUATING;
    bool changed = false;
    if (isOutput())
    {
        for (size_t i = 0; i < dependencies.size(); ++i)
            changed |= dependencies[i]->evaluate();
        node->compute(this);
    }
    else if (source)
    {
        changed = source->evaluate();
        converter->convert(source, this);
    }
    if (state == EVALUATING)
        state = changed ? DIRTY : CLEAN;
    return changed;
}

void Plug::propagate(bool dirty)
{
    if (!dirty)
    {
        state = CLEAN;
        return;
    }
    if (state == DIRTY)
        return;
    state = DIRTY;
    if (isOutput())
    {
        if (destinations)
            for (size_t i = 0; i < destinations->size(); ++i)
                (*destinations)[i]->propagate(true);
        return;
    }
    const ComputeNode::PlugList& siblings = node->getPlugs();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i]->isOutput() && contains(siblings[i]->dependencies, this))
            siblings[i]->propagate(true);
}

void Plug::connect(Plug* newSource)
{
    tryConnect(newSource);
    propagate(true);
}

bool Plug::tryConnect(Plug* newSource)
{
    // Only an input takes a source, and only an output keeps the list that lets it clear the sources of
    // its destinations when it goes away.
    if (!newSource || isOutput() || !newSource->isOutput() || !converter->canConvert(newSource, this))
        return false;
    if (source)
        disconnect();
    source = newSource;
    newSource->addDestination(this);
    return true;
}

void Plug::disconnect()
{
    if (isOutput())
    {
        if (destinations)
        {
            for (Plug* destination : *destinations)
                destination->source = nullptr;
            destinations->clear();
        }
        return;
    }
    if (source)
    {
        source->removeDestination(this);
        source = nullptr;
    }
}

bool Plug::reachesDownstream(const Plug* other) const
{
    std::unordered_set<const Plug*> visited;
    return reaches(this, other, visited);
}

void Plug::addDestination(Plug* input)
{
    if (!isOutput())
        return;
    if (!destinations)
        destinations = new std::vector<Plug*>();
    destinations->push_back(input);
}

void Plug::removeDestination(Plug* input)
{
    if (!isOutput() || !destinations)
        return;
    auto it = std::find(destinations->begin(), destinations->end(), input);
    if (it != destinations->end())
        destinations->erase(it);
}

void Plug::setValueFromString(const String& text)
{
    property->fromString(text, getValueAddress());
    propagate(true);
}

void Plug::setValue(const Vector2& value)
{
    if (property->getType() == PT_Vector2)
        property->setValue(getValueAddress(), &value);
    propagate(true);
}

void Plug::setValue(const Vector3& value)
{
    // setValue, not a raw copy: the Euler-angle property keeps a quaternion behind its three angles.
    if (property->getType() == PT_Vector3)
        property->setValue(getValueAddress(), &value);
    propagate(true);
}

void Plug::setValue(VelaObject* object)
{
    // A shared-pointer property cannot adopt a plain pointer.
    if (property->getType() == PT_Object && !dynamic_cast<const ObjectPtrProperty*>(property))
        property->copyValue(&object, getValueAddress());
    propagate(true);
}

void Plug::setValue(float value)
{
    void* address = getValueAddress();
    switch (property->getType())
    {
    case PT_Real:
        store(address, value);
        break;
    case PT_Int:
        store(address, truncate(value));
        break;
    case PT_Short:
        store(address, int16_t(truncate(value)));
        break;
    case PT_Byte:
        store(address, int8_t(truncate(value)));
        break;
    case PT_Bool:
        store(address, value != 0.0f);
        break;
    default:
        break;
    }
    propagate(true);
}

void Plug::setValue(int value)
{
    void* address = getValueAddress();
    switch (property->getType())
    {
    case PT_Int:
        store(address, int32_t(value));
        break;
    case PT_Real:
        store(address, float(value));
        break;
    case PT_Short:
        store(address, int16_t(value));
        break;
    case PT_Byte:
        store(address, int8_t(value));
        break;
    case PT_Bool:
        store(address, value != 0);
        break;
    default:
        break;
    }
    propagate(true);
}

String Plug::getValueAsString() const
{
    return property->toString(getValueAddress());
}

float Plug::getValueAsReal() const
{
    return StringConverter::parseReal(getValueAsString());
}

int Plug::getValueAsInt() const
{
    return StringConverter::parseInt(getValueAsString());
}

} // namespace Vela
