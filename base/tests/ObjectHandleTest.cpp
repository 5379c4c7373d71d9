#include "tavik/ObjectHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

using Tavik::DelegateKey;
using Tavik::DelegateKeyHash;
using Tavik::MemberBinding;
using Tavik::ObjectHandle;
using Tavik::ObjectHandleBase;

namespace
{

struct Owner : ObjectHandleBase<Owner>
{
    int value = 7;
    int get() { return value; }
    int twice() { return 2 * value; }
};

// Shaped like the game's entities: a polymorphic first base, a timer-sink interface with a handle of its
// own, and the class's own handle last.
struct ISink : ObjectHandleBase<ISink>
{
    virtual int onTimer(int id) = 0;

protected:
    ~ISink() = default;
};

struct IThing
{
    virtual ~IThing() = default;
    virtual int kind() { return 1; }
    long pad = 0;
};

struct Thing : IThing, ISink, ObjectHandleBase<Thing>
{
    // Holds a handle taken in the constructor and checks it in the destructor body.
    Thing(bool* aliveInDestructor = nullptr) : self(ObjectHandleBase<Thing>::getHandle()), seen(aliveInDestructor)
    {
        validInConstructor = self.get() == this;
    }
    ~Thing() override
    {
        if (seen)
            *seen = self.get() == this;
    }
    int onTimer(int id) override { return id + 1; }

    ObjectHandle<Thing> self;
    bool* seen;
    bool validInConstructor = false;
};

// A member function of a base that does not start the object.
struct Left
{
    virtual ~Left() = default;
    int left = 1;
};
struct Right
{
    int right = 40;
    int readRight() { return right + 2; }
};
struct Mixed : Left, Right, ObjectHandleBase<Mixed>
{
};

} // namespace

TEST(ObjectHandleTest, HolderOutlivesOwner)
{
    auto owner = std::make_unique<Owner>();
    ObjectHandle<Owner> held = owner->getHandle();
    ASSERT_TRUE(held.isValid());
    EXPECT_EQ(held.get(), owner.get());
    owner.reset();
    // The block survives the owner: reading it is no use of freed memory (ASan would say).
    EXPECT_FALSE(held.isValid());
    EXPECT_EQ(held.get(), nullptr);
}

TEST(ObjectHandleTest, OwnerOutlivesHolders)
{
    Owner owner;
    {
        ObjectHandle<Owner> a = owner.getHandle();
        ObjectHandle<Owner> b = a;
        EXPECT_EQ(b.get(), &owner);
    }
    EXPECT_EQ(owner.getHandle().get(), &owner); // the block was kept; the owner frees it (LSan checks)
}

TEST(ObjectHandleTest, DefaultHandleIsInvalidAndAssignmentMovesBetweenBlocks)
{
    ObjectHandle<Owner> empty;
    EXPECT_FALSE(empty.isValid());

    auto owner = std::make_unique<Owner>();
    ObjectHandle<Owner> h;
    h = owner->getHandle(); // frees h's own block
    ObjectHandle<Owner>& alias = h;
    h = alias; // changes nothing
    ObjectHandle<Owner> copy(h);
    copy = h; // same block: no change
    EXPECT_EQ(copy.get(), owner.get());
    owner.reset();
    EXPECT_FALSE(h.isValid());
    h = empty; // drops one of the two holder references; the other is dropped by copy's destructor
    EXPECT_FALSE(h.isValid());
    // Any miscount shows up as a leak or a double free under the sanitizers.
}

TEST(ObjectHandleTest, CopiedOwnerGetsABlockOfItsOwn)
{
    Owner first;
    Owner second(first);
    EXPECT_EQ(first.getHandle().get(), &first);
    EXPECT_EQ(second.getHandle().get(), &second);
    second = first;
    EXPECT_EQ(second.getHandle().get(), &second);
}

TEST(ObjectHandleTest, HandlesPointAtTheirSubobjectsAndLiveThroughConstructorAndDestructorBodies)
{
    bool aliveInDestructor = false;
    auto thing = std::make_unique<Thing>(&aliveInDestructor);
    EXPECT_TRUE(thing->validInConstructor);
    ObjectHandle<ISink> sink = static_cast<ISink*>(thing.get())->getHandle();
    ObjectHandle<Thing> self = static_cast<ObjectHandleBase<Thing>*>(thing.get())->getHandle();
    EXPECT_EQ(sink.get(), static_cast<ISink*>(thing.get()));
    EXPECT_EQ(self.get(), thing.get());
    EXPECT_EQ(sink.get()->onTimer(4), 5);
    thing.reset();
    EXPECT_TRUE(aliveInDestructor);
    EXPECT_EQ(sink.get(), nullptr);
    EXPECT_EQ(self.get(), nullptr);
}

TEST(ObjectHandleTest, HandlesMayBeCopiedAndDroppedOnAnyThread)
{
    auto owner = std::make_unique<Owner>();
    const ObjectHandle<Owner> shared = owner->getHandle();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&shared]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    ObjectHandle<Owner> copy(shared);
                    ObjectHandle<Owner> other;
                    other = copy;
                }
            });
    for (std::thread& t : threads)
        t.join();
    owner.reset();
    EXPECT_FALSE(shared.isValid());
}

TEST(ObjectHandleTest, BindingCallsOnTheRightSubobject)
{
    Mixed mixed;
    MemberBinding<Mixed, int()> binding(&Mixed::readRight, &mixed);
    int result = 0;
    ASSERT_TRUE(binding.call(result));
    EXPECT_EQ(result, 42);
}

TEST(ObjectHandleTest, UnboundAndDeadBindingsMakeNoCall)
{
    Owner owner;
    auto dead = std::make_unique<Owner>();
    struct Case
    {
        const char* name;
        MemberBinding<Owner, int()> binding;
    };
    Case cases[] = {
        {"null function", MemberBinding<Owner, int()>(nullptr, &owner)},
        {"null target", MemberBinding<Owner, int()>(&Owner::get, nullptr)},
        {"dead target", MemberBinding<Owner, int()>(&Owner::get, dead.get())},
    };
    dead.reset();
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int result = -1;
        EXPECT_FALSE(c.binding.call(result));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(c.binding.target(), nullptr);
        EXPECT_EQ(c.binding.key().object, nullptr);
    }
}

TEST(ObjectHandleTest, KeysAreEqualExactlyForTheSameFunctionAndObject)
{
    Owner a, b;
    using B = MemberBinding<Owner, int()>;
    struct Case
    {
        const char* name;
        B left, right;
        bool equal;
    };
    Case cases[] = {
        {"same function, same object", B(&Owner::get, &a), B(&Owner::get, &a), true},
        {"same function, two objects", B(&Owner::get, &a), B(&Owner::get, &b), false},
        {"two functions, one object", B(&Owner::get, &a), B(&Owner::twice, &a), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left.key() == c.right.key(), c.equal);
        if (c.equal)
        {
            EXPECT_EQ(DelegateKeyHash()(c.left.key()), DelegateKeyHash()(c.right.key()));
        }
    }
}
