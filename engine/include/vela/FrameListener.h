// Observers of the root's frames.
#pragma once

namespace Vela
{

// Seconds since the last event of any kind, and since the last event of the same kind.
struct FrameEvent
{
    float timeSinceLastEvent = 0.0f;
    float timeSinceLastFrame = 0.0f;
};

// Returning false from any call ends the frame loop.
class FrameListener
{
public:
    // Before anything of the frame is rendered.
    virtual bool frameStarted(const FrameEvent&) { return true; }
    // After the render targets were swapped.
    virtual bool frameEnded(const FrameEvent&) { return true; }
    // After the render targets were updated, before they are swapped.
    virtual bool frameRenderingQueued(const FrameEvent&) { return true; }
    virtual ~FrameListener() = default;
};

} // namespace Vela
