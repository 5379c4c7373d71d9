// The keyword readers of the material script format, shared by the serializer's tables.
#pragma once

#include "vela/MaterialSerializer.h"
#include "vela/StringUtil.h"

namespace Vela::script
{

// The parameters split at blanks and tabs; a keyword given alone yields one empty word.
inline StringVector words(const String& params)
{
    return StringUtil::split(params, " \t");
}

// Material, technique and pass keywords.
bool parseMaterial(String& params, MaterialScriptContext& context);
bool parseLodDistances(String& params, MaterialScriptContext& context);
bool parseReceiveShadow(String& params, MaterialScriptContext& context);
bool parseTransparencyCastsShadows(String& params, MaterialScriptContext& context);
bool parseTechnique(String& params, MaterialScriptContext& context);
bool parseSetTextureAlias(String& params, MaterialScriptContext& context);
bool parseLodIndex(String& params, MaterialScriptContext& context);
bool parseScheme(String& params, MaterialScriptContext& context);
bool parsePass(String& params, MaterialScriptContext& context);
bool parseAmbient(String& params, MaterialScriptContext& context);
bool parseDiffuse(String& params, MaterialScriptContext& context);
bool parseSpecular(String& params, MaterialScriptContext& context);
bool parseEmissive(String& params, MaterialScriptContext& context);
bool parseSceneBlend(String& params, MaterialScriptContext& context);
bool parseDepthCheck(String& params, MaterialScriptContext& context);
bool parseDepthWrite(String& params, MaterialScriptContext& context);
bool parseDepthFunc(String& params, MaterialScriptContext& context);
bool parseAlphaRejection(String& params, MaterialScriptContext& context);
bool parseColourWrite(String& params, MaterialScriptContext& context);
bool parseCullHardware(String& params, MaterialScriptContext& context);
bool parseCullSoftware(String& params, MaterialScriptContext& context);
bool parseLighting(String& params, MaterialScriptContext& context);
bool parseFogging(String& params, MaterialScriptContext& context);
bool parseShading(String& params, MaterialScriptContext& context);
bool parsePolygonMode(String& params, MaterialScriptContext& context);
bool parseDepthBias(String& params, MaterialScriptContext& context);
bool parseTextureUnit(String& params, MaterialScriptContext& context);
bool parseMaxLights(String& params, MaterialScriptContext& context);
bool parseStartLight(String& params, MaterialScriptContext& context);
bool parseIteration(String& params, MaterialScriptContext& context);
bool parsePointSize(String& params, MaterialScriptContext& context);
bool parsePointSprites(String& params, MaterialScriptContext& context);
bool parsePointAttenuation(String& params, MaterialScriptContext& context);
bool parsePointSizeMin(String& params, MaterialScriptContext& context);
bool parsePointSizeMax(String& params, MaterialScriptContext& context);

// Texture unit keywords.
bool parseTextureSource(String& params, MaterialScriptContext& context);
bool parseTexture(String& params, MaterialScriptContext& context);
bool parseAnimTexture(String& params, MaterialScriptContext& context);
bool parseCubicTexture(String& params, MaterialScriptContext& context);
bool parseBindingType(String& params, MaterialScriptContext& context);
bool parseTexCoord(String& params, MaterialScriptContext& context);
bool parseTexAddressMode(String& params, MaterialScriptContext& context);
bool parseTexBorderColour(String& params, MaterialScriptContext& context);
bool parseColourOp(String& params, MaterialScriptContext& context);
bool parseColourOpEx(String& params, MaterialScriptContext& context);
bool parseColourOpFallback(String& params, MaterialScriptContext& context);
bool parseAlphaOpEx(String& params, MaterialScriptContext& context);
bool parseEnvMap(String& params, MaterialScriptContext& context);
bool parseScroll(String& params, MaterialScriptContext& context);
bool parseScrollAnim(String& params, MaterialScriptContext& context);
bool parseUVAnim(String& params, MaterialScriptContext& context);
bool parseRotate(String& params, MaterialScriptContext& context);
bool parseRotateAnim(String& params, MaterialScriptContext& context);
bool parseScale(String& params, MaterialScriptContext& context);
bool parseWaveXform(String& params, MaterialScriptContext& context);
bool parseTransform(String& params, MaterialScriptContext& context);
bool parseFiltering(String& params, MaterialScriptContext& context);
bool parseAnisotropy(String& params, MaterialScriptContext& context);
bool parseTextureAlias(String& params, MaterialScriptContext& context);
bool parseMipmapBias(String& params, MaterialScriptContext& context);
bool parseContentType(String& params, MaterialScriptContext& context);
// A line of a texture_source block.
void parseTextureSourceParameter(const String& line, MaterialScriptContext& context);

// Programs and their parameters.
bool parseVertexProgram(String& params, MaterialScriptContext& context);
bool parseFragmentProgram(String& params, MaterialScriptContext& context);
bool parseProgramSource(String& params, MaterialScriptContext& context);
bool parseProgramSyntax(String& params, MaterialScriptContext& context);
bool parseProgramSkeletalAnimation(String& params, MaterialScriptContext& context);
bool parseProgramMorphAnimation(String& params, MaterialScriptContext& context);
bool parseProgramPoseAnimation(String& params, MaterialScriptContext& context);
bool parseProgramVertexTextureFetch(String& params, MaterialScriptContext& context);
bool parseProgramFixedFuncShaderDefinition(String& params, MaterialScriptContext& context);
bool parseDefaultParams(String& params, MaterialScriptContext& context);
bool parseVertexProgramRef(String& params, MaterialScriptContext& context);
bool parseFragmentProgramRef(String& params, MaterialScriptContext& context);
bool parseShadowCasterVertexProgramRef(String& params, MaterialScriptContext& context);
bool parseShadowReceiverVertexProgramRef(String& params, MaterialScriptContext& context);
bool parseShadowReceiverFragmentProgramRef(String& params, MaterialScriptContext& context);
bool parseParamIndexed(String& params, MaterialScriptContext& context);
bool parseParamIndexedAuto(String& params, MaterialScriptContext& context);
bool parseParamNamed(String& params, MaterialScriptContext& context);
bool parseParamNamedAuto(String& params, MaterialScriptContext& context);
// Any other line of a program definition.
bool addCustomProgramParameter(const String& line, MaterialScriptContext& context);
// Turns a program definition into a program when its block ends.
void finishProgramDefinition(MaterialScriptContext& context);

} // namespace Vela::script
