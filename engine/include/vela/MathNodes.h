// Small compute nodes for node graphs: arithmetic, selection, switching, smoothing and timing on reals, ints
// and vectors. Their fields are their reflected properties ("out" is the output of each) followed by private
// state that is neither reflected nor saved.
#pragma once

#include "vela/ComputeNode.h"
#include "vela/Vector3.h"
#include "vela/Vector4.h"

#include <cstdint>
#include <vector>

namespace Vela
{

// The clock of the time-driven nodes, in seconds.
float getComputeNodeSeconds();

class AddNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float input1 = 0, input2 = 0, out = 0;
};

class MultiplyNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float input1 = 0, input2 = 0, out = 0;
};

// The clock's seconds; stays dirty, so it is read again on every evaluation pass.
class TimerNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float out = 0;
};

// Truncating remainder (the sign of the dividend); 0 for a divisor of 0.
class RemainderNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    int32_t dividend = 0, divisor = 0, out = 0;
};

// Input above InRangeLow, bounded by 0 and InRangeHigh, scaled by the ratio of the output range to the input
// range (OutRangeLow is not added back).
class ClampNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float out = 0, InRangeLow = 0, InRangeHigh = 0, OutRangeLow = 0, OutRangeHigh = 0, Input = 0;
};

// One of eight inputs by index; the index is clamped into 0..7 and written back.
class SwitchNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float out = 0;
    int32_t index = 0;
    float input1 = 0, input2 = 0, input3 = 0, input4 = 0, input5 = 0, input6 = 0, input7 = 0, input8 = 0;
};

// A 0/1 output that follows each rising edge of its input after delay seconds and holds for extend seconds
// (longer while the input stays on); overlapping windows merge.
class DelayNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    int32_t out = 0, input = 0;
    float delay = 0, extend = 0;

private:
    std::vector<float> windows; // start and end of each window, in seconds
    int32_t lastInput = 0;
    float lastTime = 0;
};

// Moves out towards in by the fraction speed of the distance on every pass, until it is there.
class InterpolationNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float speed = 0, out = 0, in = 0;

private:
    float lastTarget = 0;
    float factor = 0;
};

class AbsNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float in = 0, out = 0;
};

// Component idx (0 to 3) of in; another idx leaves out as it was.
class GetComponentNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float out = 0;
    Vector4 in;
    int32_t idx = 0;
};

class ConstructVector : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector4 out;
    float in1 = 0, in2 = 0, in3 = 0, in4 = 0;
};

// sin(inRadian) * Factor + Offset.
class SinNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float out = 0, inRadian = 0, Factor = 1, Offset = 0;
};

// A switch worked by buttons: SwitchType 0 toggles on each press of OnButton; 1 and 2 switch on with
// OnButton and off with OffButton (off wins).
class RelayNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    int32_t out = 0, OnButton = 0, OffButton = 1, SwitchType = 0;

private:
    int32_t lastOnButton = 0;
    int32_t lastOffButton = 1;
};

class VectorAddNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector4 input1, input2, out;
};

class VectorMultiplyNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector4 input1;
    float input2 = 0;
    Vector4 out;
};

class VectorLengthNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector3 in;
    float out = 0;
};

class DotProductNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector4 input1, input2;
    float out = 0;
};

class ReverseVectorNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    Vector4 in, out;
};

// InterpolationNode on the four components, snapping within 0.001.
class InterpolationVectorNode : public ComputeNode
{
    VELA_DECLARE_CLASS()
public:
    void compute(Plug* output) override;
    float speed = 0;
    Vector4 out, in;

private:
    Vector4 lastTarget;
    float factor = 0;
};

} // namespace Vela
