// Numbered client events: the global ones fire on the global provider's event server, the entity ones on an
// entity's own server. Each passes an argument block {record, record length}.
#pragma once

#include <cstdint>

// Global events.
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATE = 0;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_MAINPLAYER_DESTROY = 1;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_ENTITY_CREATE = 2;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_ENTITY_DESTORY = 3;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_TARGET_ENTITY_CHANGE = 4;
inline constexpr uint32_t CLIENT_EVENTID_SKILL_CONTROL_GUARD_ACTION_FINISH = 5;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_ENTER_BATTLE_STATE = 6;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_LEAVE_BATTLE_STATE = 7;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_SYS_OPERATION = 8;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_MOUSE_STATE_CHANGED = 9;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_MAINPLAYER_CREATED = 10;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_GO_TO_OTHER_LINE = 11;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_RESELECTOR_ACTOR = 12;
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_MODEL_CHANGED = 21;     // {entity id, old model, new model}
inline constexpr uint32_t CLIENT_EVENTID_GLOBAL_DAY_NIGHT_CHANGED = 26; // {int32 night flag}

// Entity events.
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_DESTROY = 1;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PROP_CHANGE = 5;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_MOVE_START = 6;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ON_MOVE = 7; // {u32 handle, i32 cell x, i32 cell y}
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_MOVE_END = 8;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_STATE = 21;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_STATE = 22;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE = 23;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE_AFTER = 24;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_DO_STATE = 25;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_WAIT_STATE = 26;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_BEGIN = 27;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_BOUT_END = 28;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_SCENE = 29;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_WATCH_BATTLE = 30;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_WATCH_BATTLE = 31;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_WATCH_ENTERED = 32;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ACTOR_READY_INS = 34;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PET_READY_INS = 35;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_TRANS_BEGIN = 63;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_TRANS_END = 64;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_STATE_CHANGED = 66;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH = 67;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH = 70;
inline constexpr uint32_t CLIENT_EVENTID_MY_GUIDE_CHGED = 82;
inline constexpr uint32_t CLIENT_EVENTID_MAIN_PLAYER_PET_ENTER_BATTLE = 86; // {owner, pet}
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_WATCHED_COMBATANT = 118;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_CREATION_VALUE = 123;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_WATCH_PLACED = 125;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_JOINED_GRID = 126;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_HOLIDAY_GIFT = 134;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_COUNTERS = 160;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PET_COMMAND = 183;

// Window messages between the network side and the main window, also the ids under which the global message
// server carries them.
inline constexpr uint32_t MSG_CONNECT_OK = 1034;    // WM_USER + 10
inline constexpr uint32_t MSG_CONNECT_ERROR = 1035; // WM_USER + 11
inline constexpr uint32_t MSG_PACKET = 1036;        // WM_USER + 12: a received packet, dispatched by the pump
inline constexpr uint32_t MSG_CONNECT_CLOSE = 1037; // WM_USER + 13
