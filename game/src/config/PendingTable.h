// A table that is not built yet keeps its place among the manager's members and in the load sequences: an
// interface with no operations and a class that stays empty. Its load steps run nothing and leave the
// combined result alone. Building the table replaces its CONFIG_PENDING_TABLE line in config/TableClasses.h
// by the include of its own header.
#pragma once

#define CONFIG_PENDING_TABLE(Class, Interface)                                                                         \
    class Interface                                                                                                    \
    {                                                                                                                  \
    protected:                                                                                                         \
        ~Interface() = default;                                                                                        \
    };                                                                                                                 \
    class Class final : public Interface                                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        using PendingTable = void;                                                                                     \
    };

// The same for a table that is handed out as itself.
#define CONFIG_PENDING_TABLE_ALONE(Class)                                                                              \
    class Class final                                                                                                  \
    {                                                                                                                  \
    public:                                                                                                            \
        using PendingTable = void;                                                                                     \
    };
