// The running program's folder and base name, from the system's own record of its file.
#include "toolkit/App.h"

#include "toolkit/windows/native/ProgramFile.h"

namespace tk {
namespace {
size_t NameStart(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}
}

std::string AppPath()
{
    const std::string file = native::program::ExecutableFile();
    size_t end = NameStart(file);
    if (end > 0) --end;   // without the separator
    return file.substr(0, end);
}

std::string AppExeName()
{
    const std::string file = native::program::ExecutableFile();
    const std::string name = file.substr(NameStart(file));
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}
