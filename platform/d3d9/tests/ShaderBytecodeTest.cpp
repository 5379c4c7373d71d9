// Shader bytecode without a device: the assembler's tokens, the reader's checks of outside tokens, and the
// constant table (CTAB) of compiled programs through D3DXGetShaderConstantTable.
#include "shader/Assembler.h"
#include "shader/ConstantTable.h"
#include "shader/ShaderCode.h"

#include "plat/d3dx9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace d3d9test
{
namespace
{

using namespace plat;
using plat::d3d9::assembleShader;

std::string hex(const std::vector<DWORD>& v)
{
    std::string s;
    char b[16];
    for (DWORD d : v)
    {
        std::snprintf(b, sizeof b, "%08x ", d);
        s += b;
    }
    return s;
}

// Tokens written out by hand from the token format: instruction (opcode, controls, length from shader model 2),
// destination (register file in bits 28-30 and 11-12, write mask, result modifier, shift), source (swizzle,
// modifier, relative-address bit 13 and, from shader model 2, an address token).
TEST(ShaderAssembler, WritesTheTokensOfEachForm)
{
    struct Case
    {
        const char* text;
        std::vector<DWORD> tokens;
    } cases[] = {
        {"vs_2_0\nmov r0, c1", {0xFFFE0200, 0x02000001, 0x800F0000, 0xA0E40001, 0x0000FFFF}},
        // vs_1_1 addresses constants through a0.x without a token of its own.
        {"vs_1_1\nmov r0, c[a0.x + 3]", {0xFFFE0101, 0x00000001, 0x800F0000, 0xA0E42003, 0x0000FFFF}},
        {"vs_2_0\nmov r0, c[a0.y + 3]", {0xFFFE0200, 0x03000001, 0x800F0000, 0xA0E42003, 0xB0550000, 0x0000FFFF}},
        {"ps_1_4\nmul_x2_sat r0.rgb, r1_bx2, -c0.a",
         {0xFFFF0104, 0x00000005, 0x81170000, 0x84E40001, 0xA1FF0000, 0x0000FFFF}},
        {"ps_2_0\ndcl_2d s0", {0xFFFF0200, 0x0200001F, 0x90000000, 0xA00F0800, 0x0000FFFF}},
        {"vs_3_0\ndcl_texcoord2 o3.xy", {0xFFFE0300, 0x0200001F, 0x80020005, 0xE0030003, 0x0000FFFF}},
        {"vs_2_0\ndef c5, 1, 0.5, -2, 0",
         {0xFFFE0200, 0x05000051, 0xA00F0005, 0x3F800000, 0x3F000000, 0xC0000000, 0x00000000, 0x0000FFFF}},
        {"vs_2_x\nsetp_gt p0, r0, c0\n(p0.x) add r0, r1, r2",
         {0xFFFE0201, 0x0301005E, 0xB00F1000, 0x80E40000, 0xA0E40000, 0x14000002, 0x800F0000, 0xB0001000, 0x80E40001,
          0x80E40002, 0x0000FFFF}},
        {"ps_1_1\ntex t0\nmov r0.rgb, t0\n+mov r0.a, t0.b",
         {0xFFFF0101, 0x00000042, 0xB00F0000, 0x00000001, 0x80070000, 0xB0E40000, 0x40000001, 0x80080000, 0xB0AA0000,
          0x0000FFFF}},
        // Loops name aL and an integer register; labels are a file of their own.
        {"vs_2_0\ndefi i0, 3, 0, 1, 0\nloop aL, i0\nendloop\ncall l1\nret\nlabel l1\nret",
         {0xFFFE0200, 0x05000030, 0xF00F0000, 3, 0, 1, 0, 0x0200001B, 0xF0E40800, 0xF0E40000, 0x0000001D, 0x01000019,
          0xA0E41001, 0x0000001C, 0x0100001E, 0xA0E41001, 0x0000001C, 0x0000FFFF}},
        // Comments of both kinds, capitals and spaces inside operands (what a preprocessor leaves).
        {"VS_1_1 // version\n; a comment line\nMOV oPos , - v0 . xyzw /* block */\n",
         {0xFFFE0101, 0x00000001, 0xC00F0000, 0x91E40000, 0x0000FFFF}},
    };
    for (const Case& c : cases)
    {
        std::vector<DWORD> tokens;
        std::string errors;
        ASSERT_TRUE(assembleShader(c.text, &tokens, &errors)) << c.text << "\n" << errors;
        EXPECT_EQ(hex(tokens), hex(c.tokens)) << c.text;
    }
}

TEST(ShaderAssembler, RefusesWhatIsNotAShaderWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"mov r0, r1", "expected a shader version"},
        {"vs_2_0\n\nfoo r0, r1", "(3): error: unknown instruction 'foo'"},
        {"vs_2_0\nmov r0, q1", "unknown register 'q1'"},
        {"vs_2_0\nmov r0.yx, r1", "bad write mask"},
        {"vs_2_0\nmov r0, r1.xq", "bad swizzle"},
        {"vs_2_0\nadd r0, r1", "takes 3 operand(s)"},
        {"vs_2_0\ntexkill r0", "not an instruction of this shader version"},
        {"vs_2_0\nmov r40, r1", "register number out of range"},
        {"vs_2_0\nrep i0\nmov r0, r1", "not closed"},
        {"vs_2_0\nendif", "endif without its if"},
        {"vs_2_0\nif_zz r0.x, r1.x\nendif", "unknown comparison"},
        {"vs_2_0\ndef c0, 1, x, 2, 3", "bad number"},
        {"ps_2_0\ndcl_2d r0", "no sampler"},
        {"ps_1_1\nmov r0, c[a0.x]", "not available"},
        {"vs_2_0\nmov r0, c[a0.x + 99999999999999999999]", "register offset out of range"},
    };
    for (const Case& c : cases)
    {
        std::vector<DWORD> tokens;
        std::string errors;
        EXPECT_FALSE(assembleShader(c.text, &tokens, &errors)) << c.text;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.text << "\n -> " << errors;
        EXPECT_TRUE(tokens.empty());
    }
}

TEST(ShaderAssembler, D3DXAssembleShaderPreprocessesAndReportsThroughItsBuffers)
{
    class Include : public ID3DXInclude
    {
    public:
        HRESULT Open(D3DXINCLUDE_TYPE, const char* name, const void*, const void** data, UINT* bytes) override
        {
            if (std::string(name) != "light.inc")
                return E_FAIL;
            static const char text[] = "#define LIGHT c4\n";
            *data = text;
            *bytes = sizeof text - 1;
            ++opened;
            return S_OK;
        }
        HRESULT Close(const void*) override
        {
            ++closed;
            return S_OK;
        }
        int opened = 0, closed = 0;
    } include;
    const char* text = "vs_1_1 ; the light's position comes from an include\n"
                       "#include \"light.inc\"\n"
                       "dcl_position v0\n"
                       "add r0, v0, LIGHT\n"
                       "mov oPos, SCALE\n";
    const D3DXMACRO macros[] = {{"SCALE", "r0"}, {nullptr, nullptr}};
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ASSERT_EQ(D3DXAssembleShader(text, UINT(std::strlen(text)), macros, &include, 0, &code, &errors), D3D_OK)
        << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    EXPECT_EQ(include.opened, 1);
    EXPECT_EQ(include.closed, 1);
    ASSERT_NE(code, nullptr);
    const DWORD* t = static_cast<const DWORD*>(code->GetBufferPointer());
    EXPECT_EQ(D3DXGetShaderVersion(t), 0xFFFE0101u);
    EXPECT_EQ(D3DXGetShaderSize(t), code->GetBufferSize());
    // add r0, v0, c4
    EXPECT_EQ(t[4], 0x00000002u);
    EXPECT_EQ(t[7], 0xA0E40004u);
    code->Release();
    if (errors)
        errors->Release();

    const char* bad = "ps_2_0\nmov oC0, r99\n";
    EXPECT_EQ(D3DXAssembleShader(bad, UINT(std::strlen(bad)), nullptr, nullptr, 0, &code, &errors),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(code, nullptr);
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(std::string(static_cast<const char*>(errors->GetBufferPointer())).find("out of range"),
              std::string::npos);
    errors->Release();
    EXPECT_EQ(D3DXAssembleShader(nullptr, 0, nullptr, nullptr, 0, &code, nullptr), D3DERR_INVALIDCALL);
}

// Streams a data file could hold: each is refused with its reason, none is read past its end.
TEST(ShaderReader, RefusesMalformedTokens)
{
    std::vector<DWORD> deep = {0xFFFE0200, 0x05000030, 0xF00F0000, 1, 0, 0, 0};
    for (int i = 0; i < 65; ++i)
        deep.insert(deep.end(), {0x01000026, 0xF0E40000});
    for (int i = 0; i < 65; ++i)
        deep.push_back(0x00000027);
    deep.push_back(0x0000FFFF);
    struct Case
    {
        const char* what;
        std::vector<DWORD> tokens;
        const char* error;
    } cases[] = {
        {"no end", {0xFFFE0200, 0x02000001, 0x800F0000, 0xA0E40001}, "no end token"},
        {"not a shader", {0x12345678, 0x0000FFFF}, "not a shader version"},
        {"unknown version", {0xFFFE0400, 0x0000FFFF}, "unsupported shader version"},
        {"parameter first", {0xFFFE0200, 0x800F0000, 0x0000FFFF}, "where an instruction was expected"},
        {"length too long", {0xFFFE0200, 0x05000001, 0x800F0000, 0xA0E40001, 0x0000FFFF}, "longer than the shader"},
        {"length mismatch", {0xFFFE0200, 0x03000001, 0x800F0000, 0xA0E40001, 0xA0E40001, 0x0000FFFF}, "does not match"},
        {"register past the file", {0xFFFE0200, 0x02000001, 0x800F0000, 0xA0E40100, 0x0000FFFF}, "out of range"},
        {"file not in version", {0xFFFE0101, 0x00000001, 0x800F0000, 0xF0E40000, 0x0000FFFF}, "not available"},
        {"comment past end", {0xFFFE0200, 0x0005FFFE, 1, 0x0000FFFF}, "comment longer"},
        {"unknown opcode", {0xFFFE0200, 0x00000070, 0x0000FFFF}, "not available"},
        {"vertex-only in pixel",
         {0xFFFF0200, 0x0300000C, 0x800F0000, 0x80E40000, 0x80E40001, 0x0000FFFF},
         "not available"},
        {"else without if", {0xFFFE0200, 0x0000002A, 0x0000FFFF}, "else outside"},
        {"break outside loop", {0xFFFE0200, 0x0000002C, 0x0000FFFF}, "break outside"},
        {"nesting", deep, "nested too deeply"},
        {"sampler without type", {0xFFFF0200, 0x0200001F, 0x80000000, 0xA00F0800, 0x0000FFFF}, "texture type"},
    };
    for (const Case& c : cases)
    {
        d3d9::ShaderCode code;
        std::string error;
        EXPECT_FALSE(d3d9::readShader(c.tokens.data(), c.tokens.size(), &code, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// A constant table written into an assembled program, read back through the D3DX interface.
class ConstantTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace d3d9;
        ConstantTableData t;
        t.creator = "test";
        t.version = 0xFFFE0200;
        t.target = "vs_2_0";
        auto add = [&](const char* name, WORD set, WORD index, WORD count, ConstantType type)
        {
            ConstantEntry e;
            e.name = name;
            e.registerSet = set;
            e.registerIndex = index;
            e.registerCount = count;
            e.type = type;
            t.constants.push_back(e);
        };
        ConstantType matrix;
        matrix.cls = D3DXPC_MATRIX_COLUMNS;
        matrix.rows = 4;
        matrix.columns = 3;
        add("Bones", D3DXRS_FLOAT4, 10, 6,
            [&]
            {
                auto m = matrix;
                m.elements = 2;
                return m;
            }());
        ConstantType light;
        light.cls = D3DXPC_STRUCT;
        light.type = D3DXPT_VOID;
        ConstantType vec3;
        vec3.cls = D3DXPC_VECTOR;
        vec3.columns = 3;
        ConstantType scalar;
        light.members = {{"Position", vec3}, {"Range", scalar}};
        light.elements = 2;
        add("Lights", D3DXRS_FLOAT4, 2, 3, light); // the second light's range is not used
        ConstantType count;
        count.type = D3DXPT_INT;
        count.cls = D3DXPC_VECTOR;
        count.columns = 4;
        add("$Count", D3DXRS_INT4, 1, 1, count);
        ConstantType sampler;
        sampler.cls = D3DXPC_OBJECT;
        sampler.type = D3DXPT_SAMPLER2D;
        add("Diffuse", D3DXRS_SAMPLER, 3, 1, sampler);
        std::vector<DWORD> program;
        std::string errors;
        ASSERT_TRUE(assembleShader("vs_2_0\nmov oPos, c0", &program, &errors)) << errors;
        const std::vector<DWORD> comment = constantTableComment(t);
        program.insert(program.begin() + 1, comment.begin(), comment.end());
        ASSERT_EQ(D3DXGetShaderConstantTable(program.data(), &table), D3D_OK);
    }
    void TearDown() override
    {
        if (table)
            table->Release();
    }
    D3DXCONSTANT_DESC desc(D3DXHANDLE h)
    {
        D3DXCONSTANT_DESC d{};
        UINT n = 1;
        EXPECT_EQ(table->GetConstantDesc(h, &d, &n), D3D_OK);
        return d;
    }
    ID3DXConstantTable* table = nullptr;
};

TEST_F(ConstantTableTest, DescribesConstantsMembersAndElements)
{
    D3DXCONSTANTTABLE_DESC td{};
    ASSERT_EQ(table->GetDesc(&td), D3D_OK);
    EXPECT_STREQ(td.Creator, "test");
    EXPECT_EQ(td.Version, 0xFFFE0200u);
    EXPECT_EQ(td.Constants, 4u);
    struct Expected
    {
        const char* lookup;
        const char* name;
        D3DXREGISTER_SET set;
        UINT index, count;
        D3DXPARAMETER_CLASS cls;
        D3DXPARAMETER_TYPE type;
        UINT rows, columns, elements, members, bytes;
    } cases[] = {
        {"Bones", "Bones", D3DXRS_FLOAT4, 10, 6, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 3, 2, 0, 96},
        {"Bones[1]", "Bones", D3DXRS_FLOAT4, 13, 3, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 3, 1, 0, 48},
        {"Lights", "Lights", D3DXRS_FLOAT4, 2, 3, D3DXPC_STRUCT, D3DXPT_VOID, 1, 1, 2, 2, 32},
        {"Lights[0].Range", "Range", D3DXRS_FLOAT4, 3, 1, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1, 0, 4},
        {"Lights[1].Position", "Position", D3DXRS_FLOAT4, 4, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 3, 1, 0, 12},
        {"Lights[1].Range", "Range", D3DXRS_FLOAT4, 5, 0, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1, 0, 4},
        {"$Count", "$Count", D3DXRS_INT4, 1, 1, D3DXPC_VECTOR, D3DXPT_INT, 1, 4, 1, 0, 16},
        {"Diffuse", "Diffuse", D3DXRS_SAMPLER, 3, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1, 1, 0, 4},
    };
    for (const Expected& e : cases)
    {
        D3DXHANDLE h = table->GetConstantByName(nullptr, e.lookup);
        ASSERT_NE(h, nullptr) << e.lookup;
        const D3DXCONSTANT_DESC d = desc(h);
        EXPECT_STREQ(d.Name, e.name) << e.lookup;
        EXPECT_EQ(d.RegisterSet, e.set) << e.lookup;
        EXPECT_EQ(d.RegisterIndex, e.index) << e.lookup;
        EXPECT_EQ(d.RegisterCount, e.count) << e.lookup;
        EXPECT_EQ(d.Class, e.cls) << e.lookup;
        EXPECT_EQ(d.Type, e.type) << e.lookup;
        EXPECT_EQ(d.Rows, e.rows) << e.lookup;
        EXPECT_EQ(d.Columns, e.columns) << e.lookup;
        EXPECT_EQ(d.Elements, e.elements) << e.lookup;
        EXPECT_EQ(d.StructMembers, e.members) << e.lookup;
        EXPECT_EQ(d.Bytes, e.bytes) << e.lookup;
    }
    // Walking by index: constants of the table, members of a structure, elements of an array.
    D3DXHANDLE lights = table->GetConstant(nullptr, 1);
    EXPECT_EQ(lights, table->GetConstantByName(nullptr, "Lights"));
    EXPECT_STREQ(desc(table->GetConstant(lights, 1)).Name, "Range");
    EXPECT_EQ(table->GetConstant(lights, 2), nullptr);
    EXPECT_EQ(table->GetConstant(nullptr, 4), nullptr);
    D3DXHANDLE second = table->GetConstantElement(lights, 1);
    EXPECT_EQ(table->GetConstantByName(second, "Position"), table->GetConstantByName(nullptr, "Lights[1].Position"));
    EXPECT_EQ(table->GetConstantElement(lights, 2), nullptr);
    // A name works where a handle does.
    EXPECT_EQ(desc("Bones[1]").RegisterIndex, 13u);
    EXPECT_EQ(table->GetSamplerIndex("Diffuse"), 3u);
    EXPECT_EQ(table->GetSamplerIndex("Bones"), UINT(-1));
    for (const char* missing : {"Nothing", "Bones[2]", "Lights.Colour", "Bones[x]", "Lights[1", ""})
        EXPECT_EQ(table->GetConstantByName(nullptr, missing), nullptr) << missing;
    D3DXCONSTANT_DESC d{};
    UINT n = 1;
    EXPECT_EQ(table->GetConstantDesc("Nothing", &d, &n), D3DERR_INVALIDCALL);
}

// Tables from data files: offsets, counts and nesting are checked before they are followed.
TEST(ConstantTableReader, RefusesMalformedTables)
{
    using namespace d3d9;
    ConstantTableData t;
    t.creator = "c";
    ConstantEntry e;
    e.name = "x";
    e.type.cls = D3DXPC_STRUCT;
    e.type.members = {{"m", ConstantType{}}};
    t.constants.push_back(e);
    const std::vector<DWORD> good = writeConstantTable(t);
    auto bytes = [](const std::vector<DWORD>& v) { return reinterpret_cast<const uint8_t*>(v.data()); };
    ConstantTableData out;
    std::string error;
    ASSERT_TRUE(parseConstantTable(bytes(good), good.size() * 4, &out, &error)) << error;
    ASSERT_EQ(out.constants.size(), 1u);
    ASSERT_EQ(out.constants[0].type.members.size(), 1u);
    EXPECT_EQ(out.constants[0].type.members[0].name, "m");

    struct Case
    {
        const char* what;
        size_t word;
        DWORD value;
        const char* error;
    } cases[] = {
        {"header size", 0, 20, "header size"},
        {"creator outside", 1, 0x10000, "outside the table"},
        {"constant count", 3, 0x40000000, "more constants"},
        {"records outside", 4, 0xFFFFFFF0, "outside the table"},
    };
    for (const Case& c : cases)
    {
        std::vector<DWORD> bad = good;
        bad[c.word] = c.value;
        EXPECT_FALSE(parseConstantTable(bytes(bad), bad.size() * 4, &out, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A structure whose member is the structure itself.
    std::vector<DWORD> cyclic = good;
    const DWORD typeInfo = cyclic[(28 + 12) / 4];
    const DWORD memberInfo = cyclic[(typeInfo + 12) / 4];
    cyclic[(memberInfo + 4) / 4] = typeInfo;
    EXPECT_FALSE(parseConstantTable(bytes(cyclic), cyclic.size() * 4, &out, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // Cut anywhere: never a read past the end.
    for (size_t size = 0; size < good.size() * 4; ++size)
        EXPECT_FALSE(parseConstantTable(bytes(good), size, &out, &error)) << size;
}

TEST(ConstantTableReader, ProgramsWithoutATableHaveNone)
{
    std::vector<DWORD> program;
    std::string errors;
    ASSERT_TRUE(assembleShader("ps_2_0\nmov oC0, c0", &program, &errors));
    ID3DXConstantTable* table = nullptr;
    EXPECT_EQ(D3DXGetShaderConstantTable(program.data(), &table), D3DXERR_INVALIDDATA);
    EXPECT_EQ(table, nullptr);
    const DWORD garbage[] = {0x12345678, 0x0000FFFF};
    EXPECT_EQ(D3DXGetShaderConstantTable(garbage, &table), D3DXERR_INVALIDDATA);
    EXPECT_EQ(D3DXGetShaderSize(garbage), 0u);
}

} // namespace
} // namespace d3d9test
