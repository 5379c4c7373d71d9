// Files and folders in Win32 form. The system passes GBK paths written Windows-style ('\\' separators, any
// letter case); nativePath turns them into the UTF-8 path of the entry that really exists on disk, and every
// other function here goes through it. Failures set the Win32 last error (plat/error.h).
#pragma once

#include "plat/types.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace plat
{

inline constexpr DWORD MAX_PATH = 260;

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x01;

inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr DWORD ERROR_DIRECTORY = 267;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME
{
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char cFileName[MAX_PATH] = {}; // GBK
    char cAlternateFileName[14] = {};
};

// The native (UTF-8, '/'-separated) path for a GBK path in Windows style: '\\' becomes '/', repeated
// separators collapse, and each existing component takes the spelling found on disk (exact match first,
// else a case-insensitive one). Once a component does not exist the rest is kept as given, so a file created
// as "Log\\x.txt" next to an existing "log/" lands in "log/". Directory listings are cached; thread-safe.
std::string nativePath(std::string_view gbkPath);
std::string nativePath(std::u16string_view widePath);

// Drops cached directory listings (for callers that changed the disk behind this layer's back).
void flushPathCache();

// fopen through nativePath; text and binary modes are the same here.
std::FILE* fopen(const char* path, const char* mode);

DWORD getFileAttributes(const char* path);
// Size in bytes, or -1 (last error set) when the file cannot be examined.
int64_t getFileSize(const char* path);
int64_t getFileSize(std::FILE* file);
// True when a file or folder exists at the path.
bool fileExists(const char* path);

BOOL createDirectory(const char* path);
// Creates the folder and every missing parent; true when the folder exists afterwards.
BOOL createDirectories(const char* path);
BOOL deleteFile(const char* path);
BOOL removeDirectory(const char* path);
BOOL moveFileEx(const char* existingPath, const char* newPath, DWORD flags);
BOOL moveFile(const char* existingPath, const char* newPath);

// '*' and '?' in the last component, matched case-insensitively ("*.*" takes names without a dot too). As on
// NTFS the entries come in a stable order: "." and ".." first, then by name. The handle is closed with findClose.
HANDLE findFirstFile(const char* pattern, WIN32_FIND_DATA* data);
BOOL findNextFile(HANDLE find, WIN32_FIND_DATA* data);
BOOL findClose(HANDLE find);

// GBK text. Returns the length without the terminator, or the size needed with it when the buffer is short.
DWORD getCurrentDirectory(DWORD bufferLength, char* buffer);
BOOL setCurrentDirectory(const char* path);

// The executable's path in GBK (there is one module; any module handle names it). Returns the length copied
// without the terminator, or size with ERROR_INSUFFICIENT_BUFFER when the text was cut.
DWORD getModuleFileName(HMODULE module, char* fileName, DWORD size);
// The folder of the executable in GBK, without a trailing separator.
std::string moduleDirectory();

// Private-profile (ini) functions with the Win32 rules. A null section (or key) lists the section (or key)
// names, each NUL-terminated, with one more NUL at the end. A file name without a folder is taken from the
// working folder.
DWORD getPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                              const char* fileName);
UINT getPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName);
BOOL writePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

} // namespace plat
