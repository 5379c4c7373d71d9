// ID3DXBuffer results of the shader calls: code and messages.
#pragma once

#include "plat/d3dx9.h"

#include <string>

namespace plat::d3d9
{

// A buffer of the bytes into *out (when out is not null).
HRESULT giveBytes(const void* data, size_t size, ID3DXBuffer** out);
// A buffer of the text and its terminating zero.
HRESULT giveText(const std::string& text, ID3DXBuffer** out);
void safeReleaseBuffer(ID3DXBuffer** buffer);

} // namespace plat::d3d9
