// The one level-5 line of a server message dropped by its length check, through the "FCL" source: the two
// texts of the handlers (exact length: needed, actual; minimum: actual, needed), after the entity handle,
// the message id and its sub-command (-1 where a message has none).
#pragma once

#include "tavik/LogSource.h"

#define LOG_EXACT_LENGTH(handle, msgId, sub, needed, actual)                                                           \
    TAVIK_LOG(Tavik::FclLogSource::instance(), 5,                                                                      \
              "entityID:%u msg:%d sub:%d 数据长度不正确，需求长度=%d，实际长度=%d.\n", static_cast<unsigned>(handle),  \
              static_cast<int>(msgId), static_cast<int>(sub), static_cast<int>(needed), static_cast<int>(actual))
#define LOG_MIN_LENGTH(handle, msgId, sub, actual, needed)                                                             \
    TAVIK_LOG(Tavik::FclLogSource::instance(), 5,                                                                      \
              "entityID:%u msg:%d sub:%d 数据长度不正确，长度为%d，至少需要%d字节。\n", static_cast<unsigned>(handle), \
              static_cast<int>(msgId), static_cast<int>(sub), static_cast<int>(actual), static_cast<int>(needed))
