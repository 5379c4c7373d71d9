#pragma once

#include "game/tables/property/IEntityPropertyCfg.h"

#include <array>

// The process-wide index of the fixed property names, filled by the first successful load of the property
// table and never cleared.
class ActorProNameValue
{
public:
    // Adds the pair unless the name is indexed already (logged, the old number stays).
    static void addValueName(const Tavik::String& name, int32_t value);
    // The number of a name, or -1.
    static int32_t getValue(const Tavik::String& name);
    static void initValueNames();

private:
    static std::map<Tavik::String, int32_t, std::less<>>& index();
};

class EntityPropertyCfg final : public IEntityPropertyCfg
{
public:
    static constexpr uint32_t kFlagCount = 759;

    EntityPropertyCfg();

    int32_t getPropertyId(const Tavik::String& name) const override;
    Tavik::String getPropertyText(int32_t id) const override;
    int32_t getPropertyIdByText(const Tavik::String& text) const override;
    const std::map<int32_t, Tavik::String>& getPropertyTextMap() const override { return texts_; }
    bool getPropertyFlag(uint32_t id) const override { return id < kFlagCount && flags_[id]; }

    // Adds the rows whose index name is a fixed property name; false when the file does not open.
    bool create(const char* path);

private:
    std::map<Tavik::String, int32_t, std::less<>> ids_;
    std::map<int32_t, Tavik::String> texts_;
    std::array<bool, kFlagCount> flags_;
};
