// A value of any copyable type, copied with its holder: the payload of work-queue requests and responses.
#pragma once

#include <any>
#include <utility>

namespace Vela
{

class Any
{
public:
    Any() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Any>>>
    Any(T&& value) : value(std::forward<T>(value))
    {
    }

    bool isEmpty() const { return !value.has_value(); }
    // The held type's name as the compiler spells it; that of void when empty.
    const char* typeName() const { return value.type().name(); }
    // Releases the value; the holder becomes empty.
    void destroy() { value.reset(); }

    // Null when the holder is empty or holds another type.
    template <class T>
    T* get()
    {
        return std::any_cast<T>(&value);
    }
    template <class T>
    const T* get() const
    {
        return std::any_cast<T>(&value);
    }

private:
    std::any value;
};

} // namespace Vela
