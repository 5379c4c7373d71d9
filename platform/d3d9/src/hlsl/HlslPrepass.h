// What HLSL written for Direct3D 9 has that the front end does not take, handled on the preprocessed text before
// parsing: sampler_state initialisers, effect texture declarations and techniques removed, profile-qualified registers
// resolved for the stage, and what the constant table needs recorded (explicit registers, uniform parameters of
// the entry point). Line breaks are kept, so messages name the original lines.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace plat::d3d9
{

struct HlslRegister
{
    char file = 0; // 'c', 'i', 'b', 's'
    unsigned number = 0;
};

struct HlslPrepassResult
{
    std::string text;
    std::map<std::string, HlslRegister> registers; // global name -> explicit register
    std::set<std::string> uniformParameters;       // uniform parameters of the entry point
};

// pixel: the stage compiled (register(ps, c3) applies to pixel programs only).
HlslPrepassResult hlslPrepass(std::string_view text, std::string_view entryPoint, bool pixel);

} // namespace plat::d3d9
