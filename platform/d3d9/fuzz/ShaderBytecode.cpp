// Shader bytecode from data files: the reader refuses or reads every token inside the data, the constant table
// reader every record, and what reads is translated to GLSL (without a device) without a fault.
#include "shader/ConstantTable.h"
#include "shader/GlslWriter.h"
#include "shader/ShaderCode.h"
#include "shader/ShaderConstantTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace plat::d3d9;
    std::vector<plat::DWORD> tokens(size / 4);
    if (!tokens.empty())
        std::memcpy(tokens.data(), data, tokens.size() * 4);
    ShaderCode code;
    std::string error;
    if (!readShader(tokens.data(), tokens.size(), &code, &error))
        return 0;
    size_t dwords = 0;
    if (const plat::DWORD* ctab = findShaderComment(code, kCtabFourcc, &dwords))
    {
        ConstantTableData table;
        const auto* bytes = reinterpret_cast<const uint8_t*>(ctab);
        if (parseConstantTable(bytes, dwords * 4, &table, &error))
        {
            // Every handle of the table, by index, member and element.
            auto* t = new ShaderConstantTable(table, std::vector<uint8_t>(bytes, bytes + dwords * 4));
            plat::D3DXCONSTANTTABLE_DESC desc{};
            t->GetDesc(&desc);
            for (plat::UINT i = 0; i < desc.Constants; ++i)
            {
                plat::D3DXHANDLE h = t->GetConstant(nullptr, i);
                plat::D3DXCONSTANT_DESC d{};
                plat::UINT n = 1;
                t->GetConstantDesc(h, &d, &n);
                t->GetConstantByName(nullptr, d.Name);
                for (plat::UINT m = 0; m < d.StructMembers && m < 64; ++m)
                    t->GetConstant(h, m);
                for (plat::UINT e = 0; e < d.Elements && e < 64; ++e)
                    t->GetConstantElement(h, e);
            }
            t->Release();
        }
    }
    plat::GlslShaderSource glsl;
    writeGlsl(code, &glsl, &error);
    return 0;
}
