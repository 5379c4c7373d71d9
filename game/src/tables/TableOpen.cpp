#include "tables/TableOpen.h"

namespace tables
{

bool openReported(Tavik::Csv& csv, const char* path, const char* name, const char* sourceFile, int line,
                  std::FILE* errorFile)
{
    if (openOrLog(csv, path, sourceFile, line, "[%s]打开失败!", name))
        return true;
    if (errorFile != nullptr)
    {
        std::fprintf(errorFile, "error:[%s]打开失败!\n", name);
        std::fflush(errorFile);
    }
    return false;
}

} // namespace tables
