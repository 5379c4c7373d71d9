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

// Entity events.
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_DESTROY = 1;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PROP_CHANGE = 5;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_STATE = 21;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_STATE = 22;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_BATTLE_SCENE_AFTER = 24;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_BATTLE_SCENE = 29;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_ENTER_WATCH_BATTLE = 30;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_LEAVE_WATCH_BATTLE = 31;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_STATE_CHANGED = 66;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PLAY_DEAD_ACTION_FINISH = 67;
inline constexpr uint32_t CLIENT_EVENTID_ENTITY_PLAY_HIT_FLY_FINISH = 70;
inline constexpr uint32_t CLIENT_EVENTID_MY_GUIDE_CHGED = 82;

// Window messages between the network side and the main window, also the ids under which the global message
// server carries them.
inline constexpr uint32_t MSG_CONNECT_OK = 1034;    // WM_USER + 10
inline constexpr uint32_t MSG_CONNECT_ERROR = 1035; // WM_USER + 11
inline constexpr uint32_t MSG_PACKET = 1036;        // WM_USER + 12: a received packet, dispatched by the pump
inline constexpr uint32_t MSG_CONNECT_CLOSE = 1037; // WM_USER + 13
