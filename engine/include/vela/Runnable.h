// The work an engine thread runs, and an adapter that runs a member function of an object.
#pragma once

namespace Vela
{

class Runnable
{
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
    virtual void operator()() { run(); }
};

// Does not own the object. Made and deleted with the plain global operator new and delete.
template <class T>
class RunnableAdapter : public Runnable
{
public:
    using Callback = void (T::*)();

    RunnableAdapter(T& object, Callback method) : object(&object), method(method) {}

    void run() override { (object->*method)(); }

private:
    T* object;
    Callback method;
};

} // namespace Vela
