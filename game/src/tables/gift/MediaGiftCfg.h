#pragma once

#include "game/tables/gift/IMediaGiftCfg.h"

class MediaGiftCfg final : public IMediaGiftCfg
{
public:
    bool load(std::FILE* errorFile) override;
    const MediaGiftInfo* getMediaGift(int32_t id) const override;
    const std::vector<MediaGiftInfo>* getMediaGiftList() const override { return &mediaGifts_; }
    const PrivilegeGiftInfo* getPrivilegeGift(int32_t id) const override;
    const std::vector<PrivilegeGiftInfo>* getPrivilegeGiftList() const override { return &privilegeGifts_; }
    // The load the manager's sequences run.
    bool create(std::FILE* errorFile) { return load(errorFile); }

private:
    std::vector<MediaGiftInfo> mediaGifts_;
    std::vector<PrivilegeGiftInfo> privilegeGifts_;
};
