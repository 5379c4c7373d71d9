// "Client": the log source of the client core, the entities and the pages.
#pragma once

#include "tavik/LogSource.h"
#include "tavik/String.h"

class ClientLog : public Tavik::TraceLogSource
{
public:
    ClientLog() : TraceLogSource("Client") {}
    static ClientLog& instance()
    {
        static ClientLog source;
        return source;
    }
};

#define CLIENT_LOG(level, ...) TAVIK_LOG(ClientLog::instance(), level, __VA_ARGS__)
