// GPU programs: the resource standing for one vertex or fragment program, with its source, syntax, the kinds of
// vertex animation it does, the register layouts that all its parameter sets share and its default
// parameters. The plain class is the assembler-level program; high-level languages derive from it.
#pragma once

#include "vela/DataStream.h"
#include "vela/GpuProgramParameters.h"
#include "vela/RenderStateTypes.h"
#include "vela/Resource.h"
#include "vela/SharedPtr.h"

#include <cstdint>

namespace Vela
{

class GpuProgram : public Resource
{
    VELA_DECLARE_CLASS()

public:
    // A text parameter of a program class: name, description and kind (0 bool, 2 integer, 8 string).
    struct ParameterDef
    {
        const char* name;
        const char* description;
        int type;
    };

    GpuProgram() = default;
    GpuProgram(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, const TVelaName& group,
               bool isManual = false, ManualResourceLoader* loader = nullptr);
    ~GpuProgram() override;

    bool load(Stream& stream, Linker* linker) override;
    using Resource::load;
    bool save(Stream& stream) override;
    bool addToStream(Stream& stream, uint8_t flag) override;
    bool linkReferences(Stream& stream, Linker* linker) override;

    // The text parameters "type", "syntax", "includes_skeletal_animation", "includes_morph_animation",
    // "includes_pose_animation", "uses_vertex_texture_fetch" and "fixed_func_shader_definition".
    bool setParameter(const String& name, const String& value) override;
    virtual String getParameter(const String& name) const;
    virtual const std::vector<ParameterDef>& getParameters() const;

    virtual void setSourceFile(const TVelaName& fileName);
    virtual void setSource(const String& text);
    virtual bool getLoadFromFile() const { return loadFromFile; }
    virtual const TVelaName& getSyntaxCode() const { return syntaxCode; }
    virtual void setSyntaxCode(const TVelaName& syntax) { syntaxCode = syntax; }
    virtual const TVelaName& getSourceFile() const { return sourceFile; }
    virtual const String& getSource() const { return source; }
    virtual void setType(GpuProgramType t) { type = t; }
    virtual GpuProgramType getType() const { return type; }
    // The program that binds to the device in this one's place.
    virtual GpuProgram* _getBindingDelegate() { return this; }
    // No compile error, the capabilities it needs, and a syntax the GPU program manager accepts.
    virtual bool isSupported() const;
    // A new set on this program's layouts, holding copies of the default values and automatic entries.
    virtual GpuProgramParametersSharedPtr createParameters();
    virtual void setSkeletalAnimationIncluded(bool included) { skeletalAnimationIncluded = included; }
    virtual bool isSkeletalAnimationIncluded() const { return skeletalAnimationIncluded; }
    virtual void setMorphAnimationIncluded(bool included) { morphAnimationIncluded = included; }
    virtual void setPoseAnimationIncluded(uint16_t poseCount) { posesIncluded = poseCount; }
    virtual bool isMorphAnimationIncluded() const { return morphAnimationIncluded; }
    virtual bool isPoseAnimationIncluded() const { return posesIncluded != 0; }
    virtual uint16_t getNumberOfPosesIncluded() const { return posesIncluded; }
    virtual void setVertexTextureFetchRequired(bool required) { vertexTextureFetchRequired = required; }
    virtual bool isVertexTextureFetchRequired() const { return vertexTextureFetchRequired; }
    // Made on first request.
    virtual GpuProgramParametersSharedPtr getDefaultParameters();
    virtual bool hasDefaultParameters() const { return !defaultParams.isNull(); }
    virtual void setStateFlag(bool on) { stateFlag = on; }
    virtual bool getStateFlag() const { return stateFlag; }
    virtual const TVelaName& getLanguage() const;
    virtual bool hasCompileError() const { return compileError; }
    virtual void resetCompileError() { compileError = false; }

    // The fixed-function state a generated program emulates; owned by the program.
    VelaObject* getFixedFuncShaderDefinition() const { return fixedFuncShaderDefinition; }
    void setFixedFuncShaderDefinition(VelaObject* definition);

    GpuLogicalBufferStruct* getFloatLogicalBufferStruct() { return &floatLogicalToPhysical; }
    GpuLogicalBufferStruct* getIntLogicalBufferStruct() { return &intLogicalToPhysical; }

    static const std::vector<ParameterDef>& baseParameters();

protected:
    virtual void loadFromSource() = 0;
    // Reads the source file when asked, then loadFromSource; a compile failure is logged and marks the program.
    void loadImpl() override;
    void unloadImpl() override {}
    uint32_t calculateSize() const override { return 0; }

    GpuProgramType type = GPT_VERTEX_PROGRAM;
    TVelaName sourceFile;
    String source;
    bool loadFromFile = true;
    TVelaName syntaxCode;
    bool skeletalAnimationIncluded = false;
    bool morphAnimationIncluded = false;
    uint16_t posesIncluded = 0;
    bool vertexTextureFetchRequired = false;
    GpuProgramParametersSharedPtr defaultParams;
    bool stateFlag = false;
    bool compileError = false;
    GpuLogicalBufferStruct floatLogicalToPhysical;
    GpuLogicalBufferStruct intLogicalToPhysical;
    VelaObject* fixedFuncShaderDefinition = nullptr;
};

using GpuProgramPtr = SharedPtr<GpuProgram>;

// Two hexadecimal characters per byte, the first the high nibble; characters other than 0-9 and A-F count as 0.
// Null for a text of odd length or shorter than 2.
DataStreamPtr hexStringToDataStream(const String& text);
// The fixed-function emulation definition an object stream in hexadecimal text holds first, or null; the
// caller owns it.
VelaObject* loadFixedFuncShaderDefinition(const String& hexText);

// A program of a shader language, compiled when it loads into the assembler-level program that binds.
class HighLevelGpuProgram : public GpuProgram
{
    VELA_DECLARE_CLASS()

public:
    HighLevelGpuProgram() = default;
    HighLevelGpuProgram(ResourceManager* creator, const TVelaName& name, ResourceHandle handle, const TVelaName& group,
                        bool isManual = false, ManualResourceLoader* loader = nullptr);
    ~HighLevelGpuProgram() override;

    // Also bound to the named constants.
    GpuProgramParametersSharedPtr createParameters() override;
    GpuProgram* _getBindingDelegate() override { return assemblerProgram.get(); }
    const GpuNamedConstants& getConstantDefinitions();

protected:
    void loadImpl() override;
    void unloadImpl() override;
    virtual void createLowLevelImpl() = 0;
    virtual void unloadHighLevelImpl() = 0;
    virtual void buildConstantDefinitions() = 0;
    // A new set learns the named constants.
    virtual void populateParameterNames(GpuProgramParametersSharedPtr params);

    bool highLevelLoaded = false;
    GpuProgramPtr assemblerProgram;
    bool constantDefsBuilt = false;
    GpuNamedConstants constantDefs;
};

using HighLevelGpuProgramPtr = SharedPtr<HighLevelGpuProgram>;

} // namespace Vela
