#pragma once

#include "scriptserver/Script.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scriptserver
{

// Script files: UTF-8 text, one step a line, '#' starts a comment (outside quotes), blank lines are skipped.
//
//   send ITEMS           a frame whose payload is ITEMS
//   expect ITEMS         a frame from the client whose payload matches ITEMS
//   raw HEX              bytes as they are, no frame around them (for malformed lengths: raw 02 00 00 00)
//   cut N... [pause MS]  the next send or raw goes out in pieces of N... bytes and the rest, MS apart
//   together N           the next N send or raw lines go out in one write
//   wait MS
//   stop-reading         after the script, hold the connection without reading
//   close                graceful close of the sending side
//   reset                abortive close (RST)
//   expect-close         the client closes or resets the connection
//   connection           the lines that follow are the script of the next connection
//
// ITEMS, in payload order:
//   01 0a ff  or  010aff         raw bytes in hex
//   u8 N, u16 N, u32 N, i32 N    little-endian integers, decimal or 0x hex
//   f32 X                        little-endian IEEE float
//   text "S"                     S in GBK and a terminating zero (\" and \\ escape inside quotes)
//   text N "S"                   S in GBK padded with zeros to N bytes
// expect lines may also use "??" for a byte that may be anything, "?" as the value of a number or of a
// fixed-size text, and end with "..." to allow any remainder.
struct ParsedScript
{
    // The first connection's script.
    std::optional<Script> script;
    // Every connection's script, in turn (the first is script).
    std::vector<Script> connections;
    int errorLine = 0;
    std::string error; // "line N: what is wrong"
};

ParsedScript parseScript(std::string_view text);

} // namespace scriptserver
