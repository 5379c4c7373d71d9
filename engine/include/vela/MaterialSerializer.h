// Reads material scripts: line-oriented text defining materials (techniques, passes, texture units) and GPU
// programs, section by section through keyword tables. Every problem is a log line naming the material, the
// line and the file; reading goes on.
#pragma once

#include "vela/GpuProgram.h"
#include "vela/Material.h"
#include "vela/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Vela
{

class TextureUnitState;

enum MaterialScriptSection
{
    MSS_NONE = 0,
    MSS_MATERIAL = 1,
    MSS_TECHNIQUE = 2,
    MSS_PASS = 3,
    MSS_TEXTUREUNIT = 4,
    MSS_PROGRAM_REF = 5,
    MSS_PROGRAM = 6,
    MSS_DEFAULT_PARAMETERS = 7,
    MSS_TEXTURESOURCE = 8
};

// A vertex_program or fragment_program block while it is read.
struct MaterialScriptProgramDefinition
{
    String name;
    GpuProgramType progType = GPT_VERTEX_PROGRAM;
    String language;
    String source;
    String syntax;
    bool supportsSkeletalAnimation = false;
    bool supportsMorphAnimation = false;
    uint16_t supportsPoseAnimation = 0;
    bool usesVertexTextureFetch = false;
    // Owned until the program takes it.
    VelaObject* fixedFuncShaderDefinition = nullptr;
    std::vector<std::pair<String, String>> customParameters;

    ~MaterialScriptProgramDefinition() { delete fixedFuncShaderDefinition; }
};

struct MaterialScriptContext
{
    MaterialScriptSection section = MSS_NONE;
    MaterialPtr material;
    Technique* technique = nullptr;
    Pass* pass = nullptr;
    TextureUnitState* textureUnit = nullptr;
    GpuProgramPtr program;
    bool isProgramShadowCaster = false;
    bool isVertexProgramShadowReceiver = false;
    bool isFragmentProgramShadowReceiver = false;
    GpuProgramParametersSharedPtr programParams;
    uint16_t numAnimationParametrics = 0;
    std::unique_ptr<MaterialScriptProgramDefinition> programDef;
    int32_t techLev = -1;
    int32_t passLev = -1;
    int32_t stateLev = -1;
    StringVector defaultParamLines;
    uint32_t lineNo = 0;
    TVelaName filename;
    std::map<TVelaName, TVelaName> textureAliases;
};

// A keyword's reader: the rest of the line and the context; true when a section opens.
using MaterialAttributeParser = bool (*)(String& params, MaterialScriptContext& context);

class MaterialSerializer : public AllocatedObject<CategorisedAllocPolicy<MEMCATEGORY_GENERAL>>
{
public:
    using AttribParserList = std::map<String, MaterialAttributeParser>;

    MaterialSerializer();
    virtual ~MaterialSerializer() = default;
    MaterialSerializer(const MaterialSerializer&) = delete;
    MaterialSerializer& operator=(const MaterialSerializer&) = delete;

    // One whole script; every script starts from a clean context.
    void parseScript(DataStreamPtr& stream);
    const MaterialScriptContext& getContext() const { return context; }

    static void logParseError(const MaterialScriptContext& context, const String& error);

private:
    bool parseScriptLine(const String& line);
    bool invokeParser(const String& line, const AttribParserList& parsers);
    void finishProgramDefinition();
    void resetContext(const TVelaName& fileName);

    MaterialScriptContext context;
    AttribParserList rootAttribParsers;
    AttribParserList materialAttribParsers;
    AttribParserList techniqueAttribParsers;
    AttribParserList passAttribParsers;
    AttribParserList textureUnitAttribParsers;
    AttribParserList programRefAttribParsers;
    AttribParserList programAttribParsers;
    AttribParserList programDefaultParamAttribParsers;
};

// The keyword converters; an unknown text throws InvalidParametersException.
LayerBlendSource convertBlendSource(const String& param);
LayerBlendOperationEx convertBlendOpEx(const String& param);
CompareFunction convertCompareFunction(const String& param);
SceneBlendFactor convertBlendFactor(const String& param);

} // namespace Vela
