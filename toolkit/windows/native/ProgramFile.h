#pragma once
// The file of the running program, in UTF-8.
#include <string>

namespace native::program {
std::string ExecutableFile();
}
