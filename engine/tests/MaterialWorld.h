// Test support for materials and GPU programs: a root on the headless render system with an assembler program
// manager, a high-level language whose programs declare named constants, script parsing from text and the log
// lines it wrote.
#pragma once

#include "MemoryStream.h"
#include "VelaLogCapture.h"

#include "vela/GpuProgramManager.h"
#include "vela/HeadlessRenderSystem.h"
#include "vela/HighLevelGpuProgramManager.h"
#include "vela/MaterialManager.h"
#include "vela/MaterialSerializer.h"
#include "vela/Root.h"
#include "vela/StringConverter.h"
#include "vela/StringUtil.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A program of the "testhl" language: its source lists named float constants, one "name size count" per line,
// laid out one after the other.
class TestHighLevelProgram : public Vela::HighLevelGpuProgram
{
public:
    using HighLevelGpuProgram::HighLevelGpuProgram;
    bool isSupported() const override { return !compileError && supportedFlag; }
    const Vela::TVelaName& getLanguage() const override
    {
        static const Vela::TVelaName language("testhl");
        return language;
    }
    bool setParameter(const Vela::String& name, const Vela::String& value) override
    {
        if (name == "constants")
        {
            constantsText = value;
            return true;
        }
        if (name == "supported")
        {
            supportedFlag = value == "true";
            return true;
        }
        return HighLevelGpuProgram::setParameter(name, value);
    }

    bool supportedFlag = true;
    Vela::String constantsText;

protected:
    void loadFromSource() override {}
    void createLowLevelImpl() override {}
    void unloadHighLevelImpl() override {}
    void buildConstantDefinitions() override;
};

class TestHighLevelFactory : public Vela::HighLevelGpuProgramFactory
{
public:
    const Vela::TVelaName& getLanguage() const override
    {
        static const Vela::TVelaName language("testhl");
        return language;
    }
    Vela::HighLevelGpuProgram* create(Vela::ResourceManager* creator, const Vela::TVelaName& name,
                                      Vela::ResourceHandle handle, const Vela::TVelaName& group, bool isManual) override
    {
        return new TestHighLevelProgram(creator, name, handle, group, isManual);
    }
    const Vela::ClassInfo* getProductClass() const override { return &Vela::HighLevelGpuProgram::sClassInfo; }
};

inline void TestHighLevelProgram::buildConstantDefinitions()
{
    constantDefs = Vela::GpuNamedConstants();
    for (const Vela::String& line : Vela::StringUtil::split(constantsText, ",", 0))
    {
        Vela::StringVector v = Vela::StringUtil::split(line, " ");
        if (v.size() != 3)
            continue;
        Vela::GpuConstantDefinition def;
        const size_t size = Vela::StringConverter::parseUnsignedInt(v[1]);
        def.constType = size == 1    ? Vela::GCT_FLOAT1
                        : size == 2  ? Vela::GCT_FLOAT2
                        : size == 3  ? Vela::GCT_FLOAT3
                        : size == 16 ? Vela::GCT_MATRIX_4X4
                                     : Vela::GCT_FLOAT4;
        if (v[0].compare(0, 1, "i") == 0)
            def.constType = Vela::GCT_INT1;
        def.elementSize = size;
        def.arraySize = Vela::StringConverter::parseUnsignedInt(v[2]);
        def.physicalIndex = constantDefs.floatBufferSize;
        constantDefs.floatBufferSize += def.elementSize * def.arraySize;
        constantDefs.map.emplace(Vela::TVelaName(v[0]), def);
    }
}

// A root on the headless render system, its capabilities at hand, an assembler program manager knowing the
// syntaxes "vs_2_0" and "ps_2_0", and the "testhl" language.
class MaterialWorld
{
public:
    MaterialWorld()
    {
        root.addRenderSystem(&renderSystem);
        root.setRenderSystem(&renderSystem);
        caps().setNumTextureUnits(8);
        caps().setCapability(Vela::RSC_CUBEMAPPING | Vela::RSC_DOT3 | Vela::RSC_TEXTURE_3D);
        programs._pushSyntaxCode(Vela::TVelaName("vs_2_0"));
        programs._pushSyntaxCode(Vela::TVelaName("ps_2_0"));
        Vela::HighLevelGpuProgramManager::getSingleton().addFactory(&testFactory);
    }
    ~MaterialWorld()
    {
        Vela::HighLevelGpuProgramManager::getSingleton().removeFactory(&testFactory);
        root.setRenderSystem(nullptr);
    }

    Vela::RenderSystemCapabilities& caps() { return renderSystem.getMutableCapabilities(); }
    Vela::MaterialManager& materials() { return Vela::MaterialManager::getSingleton(); }
    Vela::MaterialPtr material(const char* name) { return materials().getMaterial(Vela::TVelaName(name)); }

    // Parses text as a script of that name; answers the log lines it wrote.
    std::vector<std::string> parse(const std::string& text, const char* fileName = "test.material")
    {
        log.collector().clear();
        Vela::DataStreamPtr stream = memoryStream(text, fileName);
        materials().parseScript(stream);
        std::vector<std::string> lines;
        for (const LoggedMessage& m : log.collector().messages())
            if (m.text.find("Error") != std::string::npos || m.text.find("Unexpected") != std::string::npos)
                lines.push_back(m.text);
        return lines;
    }

    CapturedLog log;
    Vela::HeadlessRenderSystem renderSystem;
    Vela::Root root{"", "", ""};
    Vela::GpuProgramManager programs;
    TestHighLevelFactory testFactory;
};
