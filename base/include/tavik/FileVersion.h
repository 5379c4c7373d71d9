// File versions and the system's name for the crash report. Linux files carry no version resource: a shared
// library's version is the number after ".so." in its real file name (libstdc++.so.6.0.30 is 6.0.30.0), and
// the company, product and description stay empty.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tavik
{

class CFileVersion
{
public:
    static constexpr size_t kNameSize = 520;
    static constexpr size_t kTextSize = 199; // what the getters copy out, terminator included

    // Clears every field and reads those of the file (a native path).
    void read(const char* fileName);
    const char* getFileName() const { return fileName_; }
    void getCompanyName(char out[kTextSize]) const;
    void getProductName(char out[kTextSize]) const;
    void getFileDescription(char out[kTextSize]) const;
    // major, minor, build, private
    void getFileVersion(uint16_t out[4]) const;
    void getProductVersion(uint16_t out[4]) const;

private:
    uint16_t fileVersion_[4] = {};
    uint16_t productVersion_[4] = {};
    char fileName_[kNameSize] = {};
    char companyName_[kNameSize] = {};
    char productName_[kNameSize] = {};
    char fileDescription_[kNameSize] = {};
};

// The system's name (the distribution's, else the kernel's; "unknown Linux version" when the system does not
// answer) and its version text "major.minor.build" from the kernel's release. False when the system does not
// answer.
bool getOsVersionName(char* name, size_t nameSize, char* version, size_t versionSize);

} // namespace Tavik
