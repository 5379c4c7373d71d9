// The header of every activity table class the factory makes, one line each; the class's own header names
// its id with WAR_CFG_CLASS. Adding a table adds exactly its own line here.
#pragma once

// clang-format off
// clang-format on
