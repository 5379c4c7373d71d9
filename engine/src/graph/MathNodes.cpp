#include "vela/MathNodes.h"

#include "vela/Timer.h"

#include <algorithm>
#include <cmath>

namespace Vela
{

VELA_IMPLEMENT_CLASS(AddNode, "AddNode", ComputeNode);
VELA_IMPLEMENT_CLASS(MultiplyNode, "MultiplyNode", ComputeNode);
VELA_IMPLEMENT_CLASS(TimerNode, "TimerNode", ComputeNode);
VELA_IMPLEMENT_CLASS(RemainderNode, "RemainderNode", ComputeNode);
VELA_IMPLEMENT_CLASS(ClampNode, "ClampNode", ComputeNode);
VELA_IMPLEMENT_CLASS(SwitchNode, "SwitchNode", ComputeNode);
VELA_IMPLEMENT_CLASS(DelayNode, "DelayNode", ComputeNode);
VELA_IMPLEMENT_CLASS(InterpolationNode, "InterpolationNode", ComputeNode);
VELA_IMPLEMENT_CLASS(AbsNode, "AbsNode", ComputeNode);
VELA_IMPLEMENT_CLASS(GetComponentNode, "GetComponentNode", ComputeNode);
VELA_IMPLEMENT_CLASS(ConstructVector, "ConstructVector", ComputeNode);
VELA_IMPLEMENT_CLASS(SinNode, "SinNode", ComputeNode);
VELA_IMPLEMENT_CLASS(RelayNode, "RelayNode", ComputeNode);
VELA_IMPLEMENT_CLASS(VectorAddNode, "VectorAddNode", ComputeNode);
VELA_IMPLEMENT_CLASS(VectorMultiplyNode, "VectorMultiplyNode", ComputeNode);
VELA_IMPLEMENT_CLASS(DotProductNode, "DotProductNode", ComputeNode);
VELA_IMPLEMENT_CLASS(ReverseVectorNode, "ReverseVectorNode", ComputeNode);
VELA_IMPLEMENT_CLASS(VectorLengthNode, "VectorLengthNode", ComputeNode);
VELA_IMPLEMENT_CLASS(InterpolationVectorNode, "InterpolationVectorNode", ComputeNode);

namespace
{
constexpr float kRealSnap = 1.1920929e-7f;
constexpr float kVectorSnap = 0.001f;

// The step of both interpolations: the first use takes the speed as it is, later ones clamp it into [0, 1].
// False when out simply takes in (first use, or no speed).
bool nextFactor(float& factor, float speed)
{
    if (factor == 0)
    {
        factor = speed;
        return false;
    }
    factor = std::clamp(speed, 0.0f, 1.0f);
    return factor != 0;
}

bool within(const Vector4& v, float limit)
{
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit && std::fabs(v.w) <= limit;
}
} // namespace

float getComputeNodeSeconds()
{
    // Graphs are evaluated on the main thread only.
    static Timer timer;
    return float(float(timer.getMilliseconds()) / 1000.0);
}

void AddNode::compute(Plug*)
{
    out = input1 + input2;
}

void MultiplyNode::compute(Plug*)
{
    out = input1 * input2;
}

void TimerNode::compute(Plug* output)
{
    out = getComputeNodeSeconds();
    output->propagate(true);
}

void RemainderNode::compute(Plug*)
{
    // INT32_MIN % -1 overflows; its remainder is 0.
    out = divisor == 0 || divisor == -1 ? 0 : dividend % divisor;
}

void ClampNode::compute(Plug*)
{
    const float d = Input - InRangeLow;
    out = d;
    if (d < 0)
        out = 0;
    else if (d > InRangeHigh)
        out = InRangeHigh;
    const float range = InRangeHigh - InRangeLow;
    if (range == 0)
        out = 0;
    else
        out = float((OutRangeHigh - OutRangeLow) / range) * out;
}

void SwitchNode::compute(Plug*)
{
    index = std::clamp(index, 0, 7);
    const float inputs[8] = {input1, input2, input3, input4, input5, input6, input7, input8};
    out = inputs[index];
}

void DelayNode::compute(Plug*)
{
    if (delay == 0 && extend == 0)
    {
        out = input;
        return;
    }
    const float now = getComputeNodeSeconds();
    if (input != 0 && lastInput == 0)
    {
        const float start = now + delay;
        const float end = start + extend;
        if (windows.empty() || windows.back() < start)
        {
            windows.push_back(start);
            windows.push_back(end);
        }
        else if (windows.back() < end)
        {
            windows.back() = end;
        }
    }
    if (input != 0 && lastInput != 0 && !windows.empty())
        windows.back() += now - lastTime;
    if (windows.size() < 2)
    {
        out = 0;
    }
    else
    {
        const float a = windows[0];
        const float b = windows[1];
        out = a <= now && now <= b ? 1 : 0;
        if (now > b)
            windows.erase(windows.begin(), windows.begin() + 2);
    }
    lastTime = now;
    lastInput = input;
}

void InterpolationNode::compute(Plug* output)
{
    if (!nextFactor(factor, speed))
    {
        out = in;
        return;
    }
    lastTarget = in;
    const float delta = in - out;
    if (std::fabs(delta) <= kRealSnap)
    {
        out = in;
        return;
    }
    const float step = factor * delta;
    if (std::fabs(step) <= kRealSnap)
    {
        out = in;
        return;
    }
    out += step;
    output->propagate(true);
}

void AbsNode::compute(Plug*)
{
    out = std::fabs(in);
}

void GetComponentNode::compute(Plug*)
{
    switch (idx)
    {
    case 0:
        out = in.x;
        break;
    case 1:
        out = in.y;
        break;
    case 2:
        out = in.z;
        break;
    case 3:
        out = in.w;
        break;
    default:
        break;
    }
}

void ConstructVector::compute(Plug*)
{
    out = Vector4(in1, in2, in3, in4);
}

void SinNode::compute(Plug*)
{
    out = float(std::sin(double(inRadian))) * Factor + Offset;
}

void RelayNode::compute(Plug*)
{
    switch (SwitchType)
    {
    case 0:
        if (OnButton != lastOnButton)
        {
            lastOnButton = OnButton;
            if (OnButton != 0)
                out = out == 0 ? 1 : 0;
        }
        break;
    case 1:
    case 2:
        if (OnButton != 0)
            out = 1;
        if (OffButton != 0)
            out = 0;
        lastOnButton = OnButton;
        lastOffButton = OffButton;
        break;
    default:
        break;
    }
}

void VectorAddNode::compute(Plug*)
{
    out = Vector4(input1.x + input2.x, input1.y + input2.y, input1.z + input2.z, input1.w + input2.w);
}

void VectorMultiplyNode::compute(Plug*)
{
    out = Vector4(input1.x * input2, input1.y * input2, input1.z * input2, input1.w * input2);
}

void VectorLengthNode::compute(Plug*)
{
    const float sum = in.x * in.x + in.y * in.y + in.z * in.z;
    out = std::sqrt(sum);
}

void DotProductNode::compute(Plug*)
{
    out = input1.x * input2.x + input1.y * input2.y + input1.z * input2.z + input1.w * input2.w;
}

void ReverseVectorNode::compute(Plug*)
{
    out = Vector4(-in.x, -in.y, -in.z, -in.w);
}

void InterpolationVectorNode::compute(Plug* output)
{
    if (!nextFactor(factor, speed))
    {
        out = in;
        return;
    }
    lastTarget = in;
    const Vector4 delta(in.x - out.x, in.y - out.y, in.z - out.z, in.w - out.w);
    if (within(delta, kVectorSnap))
    {
        out = lastTarget;
        return;
    }
    const Vector4 step(factor * delta.x, factor * delta.y, factor * delta.z, factor * delta.w);
    if (within(step, kVectorSnap))
    {
        out = lastTarget;
        return;
    }
    out = Vector4(out.x + step.x, out.y + step.y, out.z + step.z, out.w + step.w);
    output->propagate(true);
}

} // namespace Vela
