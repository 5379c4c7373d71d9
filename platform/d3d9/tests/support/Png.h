// RGBA8 images to and from PNG files, for reference images and the demo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace d3d9test
{

struct Rgba8Image
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> pixels; // rows top first, r g b a
};

bool writePng(const std::string& path, const Rgba8Image& image);
bool readPng(const std::string& path, Rgba8Image* image);

} // namespace d3d9test
