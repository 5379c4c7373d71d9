// The media gifts ("GameConfig/csv/MediaGift/MediaGift.csv") and the privilege gifts ("PrivilegeGift.csv"):
// every row, in file order.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

struct GiftTriple
{
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
};

struct MediaGiftInfo
{
    int32_t id = 0;
    Tavik::String text1;
    int32_t number = 0;
    GiftTriple triples[2]; // from the first two pieces of the cell, by position
    Tavik::String text2;
    std::vector<std::pair<int32_t, int32_t>> pairList;
};

struct PrivilegeGiftInfo
{
    int32_t id = 0;
    Tavik::String text1;
    GiftTriple triples[2];
    Tavik::String text2;
    Tavik::String text3;
    std::vector<GiftTriple> tripleList;
};

class IMediaGiftCfg
{
public:
    // Both files; false when either is missing (the media file first: without it the other is not read).
    virtual bool load(std::FILE* errorFile) = 0;
    virtual const MediaGiftInfo* getMediaGift(int32_t id) const = 0;
    virtual const std::vector<MediaGiftInfo>* getMediaGiftList() const = 0;
    virtual const PrivilegeGiftInfo* getPrivilegeGift(int32_t id) const = 0;
    virtual const std::vector<PrivilegeGiftInfo>* getPrivilegeGiftList() const = 0;

protected:
    ~IMediaGiftCfg() = default;
};
