// The client's text conversions: game texts are narrow text in the ANSI code page (GBK, 936), the GUI's strings
// are filled from UTF-8. Every window that shows game text passes it through ansiToWeftString.
#pragma once

#include "plat/types.h"

#include <string>

// Converts into the caller's buffer, which always ends up terminated; answers the conversion's count (0 on
// failure, also when the buffer is too small for the whole text, which then reads as empty).
int wideToMultiByte(char* destination, const char16_t* source, int destinationSize, plat::UINT codePage);
int multiByteToWide(char16_t* destination, const char* source, int destinationUnits, plat::UINT codePage);

std::u16string ansiToWString(const std::string& text);
// The GUI's string: UTF-8 text (the GUI decodes it).
std::string wstringToWeftString(const std::u16string& text);
std::string ansiToWeftString(const std::string& text);
