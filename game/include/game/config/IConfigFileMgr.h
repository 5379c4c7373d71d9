// The configuration manager: the one object that owns the client's configuration tables, fills them at
// start-up and hands each one out through a getter of its own. A getter never loads, checks or logs anything,
// never returns null, and may be called before, during or after a load; the table it returns lives as long
// as the manager, which is never released.
#pragma once

#include <cstdio>

#define CONFIG_TABLE(Class, Interface, Getter) class Interface;
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE

class IConfigFileMgr
{
public:
    // The start-up load: every table of its sequence is tried, in order, even after a failure; true when every
    // load whose result counts returned true. The manager writes its own progress lines.
    virtual bool create() = 0;
    // The full load, another selection in another order; errorStream (may be null) is passed on to the tables
    // that also report their problems into a stream. The client does not call it.
    virtual bool create(std::FILE* errorStream) = 0;

#define CONFIG_TABLE(Class, Interface, Getter) virtual Interface* Getter() = 0;
#include "game/config/ConfigTables.inc"
#undef CONFIG_TABLE

protected:
    ~IConfigFileMgr() = default;
};

// Makes the manager, every table in its empty state, in one block of the game's tracked pool; null when the
// pool gives no block. Opens no file.
IConfigFileMgr* createConfigFileMgr();
