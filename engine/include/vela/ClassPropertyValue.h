// The accessor that reads and writes a value through a getter and a setter member function of the owner.
#pragma once

#include "vela/PropertyValue.h"

#include <utility>

namespace Vela
{

// The owner pointer is the instance of C itself.
template <class C>
struct GetClassPolicy
{
    static C* get(void* owner) { return static_cast<C*>(owner); }
};

// Form 0: T get() const and set(T) per property. Form 4: const T& get(const Property*) const and
// set(const Property*, const T&), one pair serving many properties.
template <int N>
struct GetSetFunctionType
{
};

template <class ClassPolicy, class T, class Getter, class Setter, class Form>
class ClassPropertyValue;

template <class ClassPolicy, class T, class Getter, class Setter>
class ClassPropertyValue<ClassPolicy, T, Getter, Setter, GetSetFunctionType<0>> : public PropertyValue<T>
{
public:
    ClassPropertyValue(Getter getterFunction, Setter setterFunction) : setter(setterFunction), getter(getterFunction) {}
    T get(const Property*, void* owner) const override { return (ClassPolicy::get(owner)->*getter)(); }
    void set(const Property*, void* owner, T value) const override
    {
        (ClassPolicy::get(owner)->*setter)(std::move(value));
    }

private:
    Setter setter;
    Getter getter;
};

template <class ClassPolicy, class T, class Getter, class Setter>
class ClassPropertyValue<ClassPolicy, T, Getter, Setter, GetSetFunctionType<4>> : public PropertyValue<T>
{
public:
    ClassPropertyValue(Getter getterFunction, Setter setterFunction) : setter(setterFunction), getter(getterFunction) {}
    T get(const Property* property, void* owner) const override { return (ClassPolicy::get(owner)->*getter)(property); }
    void set(const Property* property, void* owner, T value) const override
    {
        (ClassPolicy::get(owner)->*setter)(property, std::move(value));
    }

private:
    Setter setter;
    Getter getter;
};

} // namespace Vela
