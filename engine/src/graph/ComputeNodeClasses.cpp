#include "vela/ComputeNodeClasses.h"

#include "vela/BasicProperties.h"
#include "vela/DataBinding.h"
#include "vela/MathNodes.h"
#include "vela/PropertySet.h"
#include "vela/PropertySystem.h"
#include "vela/StructProperty.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Vela
{

namespace
{
enum class Kind
{
    Real,
    Int,
    Vector3,
    Vector4
};

// One row of a class's property table, in set order. Every class has one output, listed first, which
// depends on every input of its table in table order.
struct Field
{
    Kind kind;
    const char* name;
    int32_t offset;
    bool output;
};

#define VELA_FIELD(Class, member, kind, output)                                                                        \
    Field                                                                                                              \
    {                                                                                                                  \
        Kind::kind, #member, int32_t(offsetof(Class, member)), output                                                  \
    }
#define VELA_OUT(Class, kind) VELA_FIELD(Class, out, kind, true)
#define VELA_IN(Class, member, kind) VELA_FIELD(Class, member, kind, false)

template <class T>
struct NodeTable;

// Offsets into classes with virtual functions: supported by the compilers this builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

#define VELA_NODE_TABLE(Class, ...)                                                                                    \
    template <>                                                                                                        \
    struct NodeTable<Class>                                                                                            \
    {                                                                                                                  \
        static std::vector<Field> fields() { return {__VA_ARGS__}; }                                                   \
    }

VELA_NODE_TABLE(AddNode, VELA_OUT(AddNode, Real), VELA_IN(AddNode, input1, Real), VELA_IN(AddNode, input2, Real));
VELA_NODE_TABLE(MultiplyNode, VELA_OUT(MultiplyNode, Real), VELA_IN(MultiplyNode, input1, Real),
                VELA_IN(MultiplyNode, input2, Real));
VELA_NODE_TABLE(TimerNode, VELA_OUT(TimerNode, Real));
VELA_NODE_TABLE(RemainderNode, VELA_OUT(RemainderNode, Int), VELA_IN(RemainderNode, dividend, Int),
                VELA_IN(RemainderNode, divisor, Int));
VELA_NODE_TABLE(ClampNode, VELA_OUT(ClampNode, Real), VELA_IN(ClampNode, InRangeHigh, Real),
                VELA_IN(ClampNode, InRangeLow, Real), VELA_IN(ClampNode, OutRangeHigh, Real),
                VELA_IN(ClampNode, OutRangeLow, Real), VELA_IN(ClampNode, Input, Real));
VELA_NODE_TABLE(SwitchNode, VELA_OUT(SwitchNode, Real), VELA_IN(SwitchNode, input1, Real),
                VELA_IN(SwitchNode, input2, Real), VELA_IN(SwitchNode, input3, Real), VELA_IN(SwitchNode, input4, Real),
                VELA_IN(SwitchNode, input5, Real), VELA_IN(SwitchNode, input6, Real), VELA_IN(SwitchNode, input7, Real),
                VELA_IN(SwitchNode, input8, Real), VELA_IN(SwitchNode, index, Int));
VELA_NODE_TABLE(DelayNode, VELA_OUT(DelayNode, Int), VELA_IN(DelayNode, input, Int), VELA_IN(DelayNode, delay, Real),
                VELA_IN(DelayNode, extend, Real));
VELA_NODE_TABLE(InterpolationNode, VELA_OUT(InterpolationNode, Real), VELA_IN(InterpolationNode, in, Real),
                VELA_IN(InterpolationNode, speed, Real));
VELA_NODE_TABLE(AbsNode, VELA_OUT(AbsNode, Real), VELA_IN(AbsNode, in, Real));
VELA_NODE_TABLE(GetComponentNode, VELA_OUT(GetComponentNode, Real), VELA_IN(GetComponentNode, in, Vector4),
                VELA_IN(GetComponentNode, idx, Int));
VELA_NODE_TABLE(ConstructVector, VELA_OUT(ConstructVector, Vector4), VELA_IN(ConstructVector, in1, Real),
                VELA_IN(ConstructVector, in2, Real), VELA_IN(ConstructVector, in3, Real),
                VELA_IN(ConstructVector, in4, Real));
VELA_NODE_TABLE(SinNode, VELA_OUT(SinNode, Real), VELA_IN(SinNode, inRadian, Real), VELA_IN(SinNode, Factor, Real),
                VELA_IN(SinNode, Offset, Real));
VELA_NODE_TABLE(RelayNode, VELA_OUT(RelayNode, Int), VELA_IN(RelayNode, OnButton, Int),
                VELA_IN(RelayNode, OffButton, Int), VELA_IN(RelayNode, SwitchType, Int));
VELA_NODE_TABLE(VectorAddNode, VELA_OUT(VectorAddNode, Vector4), VELA_IN(VectorAddNode, input1, Vector4),
                VELA_IN(VectorAddNode, input2, Vector4));
VELA_NODE_TABLE(VectorMultiplyNode, VELA_OUT(VectorMultiplyNode, Vector4), VELA_IN(VectorMultiplyNode, input1, Vector4),
                VELA_IN(VectorMultiplyNode, input2, Real));
VELA_NODE_TABLE(VectorLengthNode, VELA_OUT(VectorLengthNode, Real), VELA_IN(VectorLengthNode, in, Vector3));
VELA_NODE_TABLE(DotProductNode, VELA_OUT(DotProductNode, Real), VELA_IN(DotProductNode, input1, Vector4),
                VELA_IN(DotProductNode, input2, Vector4));
VELA_NODE_TABLE(ReverseVectorNode, VELA_OUT(ReverseVectorNode, Vector4), VELA_IN(ReverseVectorNode, in, Vector4));
VELA_NODE_TABLE(InterpolationVectorNode, VELA_OUT(InterpolationVectorNode, Vector4),
                VELA_IN(InterpolationVectorNode, in, Vector4), VELA_IN(InterpolationVectorNode, speed, Real));

#pragma GCC diagnostic pop

#undef VELA_NODE_TABLE
#undef VELA_IN
#undef VELA_OUT
#undef VELA_FIELD

Property* makeProperty(const Field& field, const TVelaName& className)
{
    const uint32_t flags = field.output ? uint32_t(PF_OUTPUT) : 0u;
    const TVelaName name(field.name);
    switch (field.kind)
    {
    case Kind::Real:
        return new RealProperty(field.offset, flags, name, className);
    case Kind::Int:
        return new IntProperty(field.offset, flags, name, className);
    case Kind::Vector3:
        return new Vector3Property(field.offset, flags, name, className);
    case Kind::Vector4:
        return new Vector4Property(field.offset, flags, name, className);
    }
    return nullptr;
}

// The labels of the relay's switch kinds.
void addEnumLabels(const TVelaName& className, Property* property)
{
    if (className != RelayNode::sClassInfo.getName() || property->getName() != TVelaName("SwitchType"))
        return;
    property->addEnumValue("薄膜开关", 0);
    property->addEnumValue("拨动开关", 1);
    property->addEnumValue("双按钮开关", 2);
}

template <class T>
void registerNodeClass()
{
    const TVelaName className = T::sClassInfo.getName();
    registerComputeNodeFactory<T>();
    auto set = std::make_unique<PropertySet>(className, ComputeNode::sClassInfo.getName());
    std::vector<Property*> outputs;
    for (const Field& field : NodeTable<T>::fields())
    {
        Property* property = makeProperty(field, className);
        set->addProperty(property);
        addEnumLabels(className, property);
        if (field.output)
            outputs.push_back(property);
        else
            for (Property* output : outputs)
                output->addDependency(property);
    }
    PropertySystem::getSingleton().registerPropertySet(set.get());
    set.release();
}

template <class... T>
struct NodeClasses
{
    static void registerAll() { (registerNodeClass<T>(), ...); }
    static void unregisterAll() { (unregisterComputeNodeFactory(&T::sClassInfo), ...); }
};

// The order of registration and unregistration.
using MathNodeClasses =
    NodeClasses<AddNode, MultiplyNode, TimerNode, RemainderNode, ClampNode, SwitchNode, DelayNode, InterpolationNode,
                AbsNode, GetComponentNode, ConstructVector, SinNode, RelayNode, VectorAddNode, VectorMultiplyNode,
                VectorLengthNode, DotProductNode, ReverseVectorNode, InterpolationVectorNode>;
} // namespace

void registerComputeNodeClasses()
{
    MathNodeClasses::registerAll();
    DataBinding::registerDataBindingClasses();
}

void unregisterComputeNodeClasses()
{
    MathNodeClasses::unregisterAll();
    DataBinding::unregisterDataBindingClasses();
}

} // namespace Vela
