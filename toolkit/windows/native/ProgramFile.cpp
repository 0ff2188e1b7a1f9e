#include "toolkit/windows/native/ProgramFile.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>

namespace native::program {

std::string ExecutableFile()
{
    // Long paths do not fit MAX_PATH: grow the buffer until the name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return native::ui::Narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}
