// Symbolic names and descriptions of Direct3D, D3DX and common COM result codes.
#pragma once

#include "plat/com.h"

namespace plat
{

// The name of a code ("D3DERR_INVALIDCALL"), or "Unknown" for a code the table does not have.
const char* DXGetErrorString(HRESULT hr);
// A one-line description, or "n/a" for a code the table does not have.
const char* DXGetErrorDescription(HRESULT hr);

} // namespace plat
