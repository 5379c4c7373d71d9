#pragma once

#include "game/tables/creation/ICreationScreenCfg.h"

class CreateeActorMovementCfg final : public ICreateeActorMovementCfg
{
public:
    // Replaces the list with the file's rows, every row kept in file order.
    bool LoadCfg() override;
    const std::vector<CreateeActorMovementCfgRecord>& getMovements() const override { return records_; }
    // The manager's load step.
    bool init() { return LoadCfg(); }

    // A key-frame cell "frame;xScale#xOffset;yScale#yOffset;alpha"; false (logged at level 1) when malformed.
    static bool parseKeyFrame(const Tavik::String& cell, MovementKeyFrame& out);

private:
    std::vector<CreateeActorMovementCfgRecord> records_;
};
