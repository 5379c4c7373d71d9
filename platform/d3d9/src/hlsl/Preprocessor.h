// The C preprocessor of HLSL and shader assembly: macros from D3DXMACRO lists and #include through an
// ID3DXInclude, run by the HLSL front end's own preprocessor.
#pragma once

#include "plat/d3dx9shader.h"

#include <string>

namespace plat::d3d9
{

// Once per process before the front end is used (thread-safe).
void initialiseHlslFrontEnd();

// True when the text has directives or macros are given.
bool needsPreprocessing(const std::string& text, const D3DXMACRO* defines);

// Replaces text by its preprocessed form; assembly: ';' starts a comment. False with messages on failure.
bool preprocess(std::string* text, const D3DXMACRO* defines, ID3DXInclude* include, bool assembly, std::string* errors);

// The preamble of #define lines for a macro list; false when a name is not an identifier.
bool macroPreamble(const D3DXMACRO* defines, std::string* preamble, std::string* errors);

// Front-end messages ("ERROR: 0:12: ...") as D3DX shows them ("(12): error: ...").
std::string frontEndMessages(const char* log);

} // namespace plat::d3d9
