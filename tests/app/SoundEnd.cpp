// Asks for a sound and ends a given time later, while the sound may still be opening its stream
// or playing: the end of a game closed right after a click, without its window.
//   sound_end WAV MS
#include "toolkit/Sound.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::string wave = argv[1];
    const int ms = std::atoi(argv[2]);
    QCoreApplication app(argc, argv);
    if (!tk::PlayWaveFile(wave)) return 3;
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    return app.exec();
}
