// The shader corpus: every program of a data folder pushed through its route (HLSL, assembly or compiled
// bytecode) to GLSL built on a device, with what compiled, what failed and why.
#pragma once

#include <string>
#include <vector>

namespace plat
{
class IDirect3DDevice9;
}

namespace shadercorpus
{

struct Program
{
    std::string name;     // the script's program name, or the file (with an offset for microcode found in it)
    std::string file;     // where its text or code came from
    std::string language; // "hlsl", "asm", "bytecode"
    std::string profile;  // target or syntax: vs_2_0, ps_1_1...
    std::string entry;    // HLSL entry point
    std::string defines;  // HLSL preprocessor defines "A=1;B"
    bool columnMajor = true;
    bool pixel = false;
    std::vector<unsigned char> code; // bytecode programs: the tokens
};

struct Result
{
    Program program;
    bool compiled = false;
    std::string reason; // the first line of what went wrong
};

// Programs of a folder: definitions in *.program and *.material scripts, assembly files (*.vsh, *.psh, *.asm)
// and compiled code found in binary files (*.vso, *.pso, *.cso, *.prgbin). HLSL files are compiled as scripts
// name them.
std::vector<Program> findPrograms(const std::string& folder, std::vector<std::string>* problems);

// Compiles and builds one program on the device (drawing once with it); the layer's messages give the reason.
Result runProgram(plat::IDirect3DDevice9* device, const Program& program);

// The table: one line a program, then the totals.
std::string formatTable(const std::vector<Result>& results);

} // namespace shadercorpus
