// GUI values as nodes of the engine's data-binding graph. Each object holds one value that two reflected
// properties, "in" and "out", address; the in plug may be fed from another node, the out plug feeds others.
// Writing the value makes everything downstream stale; reading it first pulls it through the out plug. Windows
// embed one for each bindable field (the text); free-standing ones are made by class name through the engine's
// factories, which the GUI system registers while it exists.
#pragma once

#include "weft/Colour.h"
#include "weft/String.h"
#include "weft/UDim.h"
#include "weft/Vector.h"

#include "vela/DataBinding.h"

#include <utility>

namespace Weft
{
class Image;
}

namespace Vela
{
namespace DataBinding
{

// The part common to the GUI's data objects: the object that embeds one (a window for its text), through which
// the converter of a window property reaches the window. Null for a free-standing object.
class WeftSimpleDataBase : public SimpleDataBase
{
public:
    VelaObject* getOwner() const { return d_owner; }
    void setOwner(VelaObject* owner) { d_owner = owner; }

private:
    VelaObject* d_owner = nullptr;
};

// N tags the bool class (1); every other class uses 0.
template <class T, int N = 0>
class TWeftSimpleData : public WeftSimpleDataBase
{
public:
    static ClassInfo sClassInfo;
    const ClassInfo* getClassInfo() const override { return &sClassInfo; }
    static const ClassInfo& getStaticClassInfo() { return sClassInfo; }

    TWeftSimpleData() : d_value() {}
    explicit TWeftSimpleData(const T& value) : d_value(value) {}

    // Stores the value, then marks the in plug (when it exists) and everything downstream stale. A value written
    // while the in plug itself is being evaluated (its converter storing what arrived) marks nothing: it is the
    // value the evaluation brings.
    void setValue(const T& value);
    TWeftSimpleData& operator=(const T& value)
    {
        setValue(value);
        return *this;
    }
    // Takes the other's refreshed value.
    TWeftSimpleData& operator=(const TWeftSimpleData& other)
    {
        const_cast<TWeftSimpleData&>(other).update();
        setValue(other.d_value);
        return *this;
    }
    const T& getValue() const
    {
        const_cast<TWeftSimpleData*>(this)->update();
        return d_value;
    }
    bool operator==(const T& other) const { return getValue() == other; }
    bool operator==(const TWeftSimpleData& other) const { return getValue() == other.getValue(); }

    Plug* getInPlug() override { return getOwnPlug(s_in); }
    Plug* getOutPlug() override { return getOwnPlug(s_out); }
    Property* getInProperty() const override { return s_in; }
    Property* getOutProperty() const override { return s_out; }
    // Evaluates the out plug when it exists; an object never plugged keeps its stored value.
    void update() override;

    // Only the value of "in"; loading marks nothing stale.
    bool saveInputValues(Stream& stream) override;
    bool loadInputValues(Stream& stream) override;

    // Builds the class's property set ("in", then "out" depending on it) and registers it with the engine's
    // property system; releasePropertySet takes it out again.
    static void initPropertySet();
    static void releasePropertySet();
    static PropertySet* findPropertySet();

private:
    T d_value;

    static Property* s_in;
    static Property* s_out;
};

template <class T, int N>
Property* TWeftSimpleData<T, N>::s_in = nullptr;
template <class T, int N>
Property* TWeftSimpleData<T, N>::s_out = nullptr;

using WeftStringData = TWeftSimpleData<Weft::String, 0>;
using WeftBoolData = TWeftSimpleData<bool, 1>;
using WeftImageData = TWeftSimpleData<Weft::Image*, 0>;
using WeftImageStructData = TWeftSimpleData<std::pair<Weft::String, Weft::String>, 0>;
using WeftUDimData = TWeftSimpleData<Weft::UDim, 0>;
using WeftUVector2Data = TWeftSimpleData<Weft::UVector2, 0>;
using WeftURectData = TWeftSimpleData<Weft::URect, 0>;
using WeftVector2Data = TWeftSimpleData<Weft::Vector2, 0>;
using WeftSizeData = TWeftSimpleData<Weft::Size, 0>;
using WeftVector3Data = TWeftSimpleData<Weft::Vector3, 0>;
using WeftRectData = TWeftSimpleData<Weft::Rect, 0>;
using WeftColourData = TWeftSimpleData<Weft::colour, 0>;
using WeftUBoxData = TWeftSimpleData<Weft::UBox, 0>;
using WeftColourRectData = TWeftSimpleData<Weft::ColourRect, 0>;

extern template class TWeftSimpleData<Weft::String, 0>;
extern template class TWeftSimpleData<bool, 1>;
extern template class TWeftSimpleData<Weft::Image*, 0>;
extern template class TWeftSimpleData<std::pair<Weft::String, Weft::String>, 0>;
extern template class TWeftSimpleData<Weft::UDim, 0>;
extern template class TWeftSimpleData<Weft::UVector2, 0>;
extern template class TWeftSimpleData<Weft::URect, 0>;
extern template class TWeftSimpleData<Weft::Vector2, 0>;
extern template class TWeftSimpleData<Weft::Size, 0>;
extern template class TWeftSimpleData<Weft::Vector3, 0>;
extern template class TWeftSimpleData<Weft::Rect, 0>;
extern template class TWeftSimpleData<Weft::colour, 0>;
extern template class TWeftSimpleData<Weft::UBox, 0>;
extern template class TWeftSimpleData<Weft::ColourRect, 0>;

} // namespace DataBinding
} // namespace Vela
