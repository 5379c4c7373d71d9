// The rights of each position in a chat group ("GameConfig/csv/Group/GroupAuthority.csv", read by header).
#pragma once

#include <cstdint>

// The rights, one bit each.
enum GroupRight : int32_t
{
    GROUP_RIGHT_CREATE = 1,
    GROUP_RIGHT_INVITE = 2,
    GROUP_RIGHT_BE_INVITED = 4,
    GROUP_RIGHT_KICK = 8,
    GROUP_RIGHT_KICK_INVITED = 16,
    GROUP_RIGHT_LEAVE = 32,
    GROUP_RIGHT_APPOINT = 64,
    GROUP_RIGHT_HAND_OVER = 128,
    GROUP_RIGHT_NOTICE = 256,
    GROUP_RIGHT_CHAT = 512,
    GROUP_RIGHT_RENAME = 1024,
    GROUP_RIGHT_DISSOLVE = 2048,
};

class IGroupAuthorityCfg
{
public:
    virtual bool init() = 0;
    // Empties the table and reads the file again; false (nothing logged) when it does not open.
    virtual bool reload() = 0;
    // Whether the position's mask shares a bit with rights.
    virtual bool hasRight(int32_t position, int32_t rights) const = 0;
    virtual int32_t getRights(int32_t position) const = 0;

protected:
    ~IGroupAuthorityCfg() = default;
};
