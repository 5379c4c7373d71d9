// Shader assembly from data files: any text assembles or is refused with messages, never a fault.
#include "shader/Assembler.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<plat::DWORD> tokens;
    std::string errors;
    plat::d3d9::assembleShader(std::string_view(reinterpret_cast<const char*>(data), size), &tokens, &errors);
    return 0;
}
