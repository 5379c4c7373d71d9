#include "tables/TableOpen.h"

#include "config/TableLog.h"

namespace tables
{

bool openReported(Tavik::Csv& csv, const char* path, const char* name, const char* sourceFile, int line,
                  std::FILE* errorFile)
{
    if (csv.open(path))
        return true;
    TABLE_ERROR(sourceFile, line, "[%s]打开失败!", name);
    if (errorFile != nullptr)
    {
        std::fprintf(errorFile, "error:[%s]打开失败!\n", name);
        std::fflush(errorFile);
    }
    return false;
}

} // namespace tables
