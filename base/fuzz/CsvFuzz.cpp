// Reads arbitrary bytes as a text table through the resource path, then reads every cell with every getter.
// The first byte picks the separator (';', TAB or '|', else ','). Every other name the table asks for
// (definition files) is served as an empty resource, so nothing is read from disk.
#include "tavik/Csv.h"
#include "tavik/ILogger.h"
#include "tavik/LogManager.h"
#include "tavik/ResourceStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

// Takes every line, so that the messages with cell texts are formatted as well.
class NullLogger final : public Tavik::ILogger
{
public:
    void write(int32_t, const char*) override {}
    bool accepts(const char*) override { return true; }
};

class BytesStream final : public Tavik::DataStream
{
public:
    explicit BytesStream(std::string data) : data_(std::move(data)) { size_ = data_.size(); }
    size_t read(void* buffer, size_t count) override
    {
        const size_t n = std::min(count, data_.size() - pos_);
        std::memcpy(buffer, data_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    bool eof() const override { return pos_ >= data_.size(); }
    size_t tell() const override { return pos_; }
    void seek(size_t position) override { pos_ = std::min(position, data_.size()); }
    void close() override {}

private:
    std::string data_;
    size_t pos_ = 0;
};

class InputLocator final : public Tavik::IResourceLocator
{
public:
    bool resourceExists(const char*) override { return true; }
    std::shared_ptr<Tavik::DataStream> openResource(const char* fileName) override
    {
        return std::make_shared<BytesStream>(std::strcmp(fileName, "fuzz.csv") == 0 ? input : std::string());
    }
    std::string input;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullLogger logger;
    static InputLocator locator;
    static bool ready = false;
    if (!ready)
    {
        Tavik::LogManager::instance().addLogger(&logger, 0, false);
        Tavik::setResourceLocator(&locator);
        ready = true;
    }
    if (size == 0)
        return 0;
    const char first = static_cast<char>(data[0]);
    locator.input.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tavik::Csv csv(first == ';' || first == '\t' || first == '|' ? first : ',');
    csv.open("fuzz.csv");

    const Tavik::String none("none");
    const int32_t rows = std::min(csv.rowCount(), 256);
    const int32_t cols = std::min(csv.getFieldCount(), 64);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
        {
            (void)csv.getBool(r, c, false);
            (void)csv.getInt(r, c, 0);
            (void)csv.getInt64(r, c, 0);
            (void)csv.getFloat(r, c, 0);
            (void)csv.getString(r, c, none).size();
        }
    (void)csv.getInt(rows, cols, 0);
    for (int32_t c = 0; c <= cols; ++c)
        (void)csv.getFieldIndex(csv.getFieldName(c));
    return 0;
}
