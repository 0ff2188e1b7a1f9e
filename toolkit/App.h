#pragma once
// The running program: its folder and base name, and the application object of the toolkit.
#include <memory>
#include <string>

namespace tk {
std::string AppPath();      // folder of the running executable, without a trailing separator
std::string AppExeName();   // file name of the executable without folder and extension

class Application {
public:
    // Prints one line and exits with status 1 when no display can be reached.
    Application(int& argc, char** argv);
    ~Application();
    int Exec();
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
}
