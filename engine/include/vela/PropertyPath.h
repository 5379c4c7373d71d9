// A path to a value inside a graph of reflected objects: names separated by ".", each optionally followed by an
// index in square brackets ("material.diffuse", "position.y", "list[3].x"). Resolving walks from a root object
// to the value's address, the property that describes it and the last object whose properties were searched.
#pragma once

#include "vela/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vela
{

class Property;
class VelaObject;

// The index of one path element.
struct PropertyIndex
{
    enum Kind : uint32_t
    {
        NONE = 0,
        NUMBER = 1,
        KEY = 2
    };

    uint32_t kind = NONE;
    int32_t number = 0; // 0 unless kind is NUMBER
    String key;         // empty unless kind is KEY
};

class PropertyPath
{
public:
    PropertyPath() = default;
    // Parsed with setPath.
    explicit PropertyPath(const String& text);
    virtual ~PropertyPath() = default;

    // Replaces the content by the parsed text; an index parsed from text is always a text key. The empty text
    // is logged and leaves the path empty.
    void setPath(const String& text);

    void append(const String& name);
    void append(const String& name, int32_t number);
    void append(const String& name, const String& key);
    // A position past the end does nothing.
    void remove(size_t position);
    // Gives element position the index kind, number and key; a position past the end does nothing.
    void setElement(size_t position, uint32_t kind, int32_t number, const String& key);
    void clear();

    size_t size() const { return names.size(); }
    bool empty() const { return names.empty(); }
    const std::vector<String>& getNames() const { return names; }
    const std::vector<PropertyIndex>& getIndices() const { return indices; }

    // The element as written in a path; empty past the end.
    String elementToString(size_t position) const;
    // All elements joined with ".".
    String toString() const;

    // Walks the path from root. False, with a log line, when a name or an index is not found; the outputs are
    // then unspecified.
    bool resolve(VelaObject* root, VelaObject*& owner, void*& value, Property*& property) const;

    // The property a path names from root, or null.
    static Property* getProperty(VelaObject* root, const String& path);
    // The text form of the value a path names; false when the path does not resolve.
    static bool getValueAsString(VelaObject* root, const String& path, String& out);
    // Assigns the value from text and reports the change to the property's notifier, else to the owner.
    static bool setValueFromString(VelaObject* root, const String& path, const String& text);
    // The names of the property's enclosing properties, outermost first, and its own, joined with ".".
    static String getPropertyFullName(const Property* property);

private:
    // Applies the index of element i to the current property and address; false when it selects nothing.
    bool applyIndex(size_t i, Property*& property, void*& value) const;

    std::vector<String> names;
    std::vector<PropertyIndex> indices; // parallel to names
};

} // namespace Vela
